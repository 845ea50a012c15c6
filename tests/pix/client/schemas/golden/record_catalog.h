#pragma once
// The record classes the golden records test pins, by name.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace norvex::testgolden {

struct RecordCase {
  std::string name;  // the class name, also the fixture's file name
  // Reads the JSON text into a new record of the class and writes it back.
  std::function<std::string(std::string_view)> roundTrip;
};

std::vector<RecordCase> RecordCatalog();

}  // namespace norvex::testgolden
