#pragma once
// TStrings: the list of lines behind memos, list boxes, combo boxes and radio
// groups. Every change calls the owner's notification.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace norvex::ui {

class TStrings {
 public:
  explicit TStrings(std::function<void()> onChange = {}) : onChange_(std::move(onChange)) {}

  int Count() const { return static_cast<int>(items_.size()); }
  const std::string& operator[](int index) const { return items_.at(static_cast<size_t>(index)); }
  const std::vector<std::string>& Items() const { return items_; }

  int Add(std::string line);
  void Insert(int index, std::string line);
  void Delete(int index);
  void Set(int index, std::string line);
  void Clear();
  void Assign(std::vector<std::string> lines);
  int IndexOf(std::string_view line) const;

  // Lines joined with CR LF (each line ends with it, as the VCL does); setting
  // splits on CR LF, LF or CR.
  std::string Text() const;
  void SetText(std::string_view text);

 private:
  void Changed() { if (onChange_) onChange_(); }
  std::vector<std::string> items_;
  std::function<void()> onChange_;
};

}  // namespace norvex::ui
