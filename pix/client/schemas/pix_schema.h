#pragma once
// Bases of the Pix JSON records and of their lists.
//
// A record writes itself into a JSON object under its object name (or into the
// object itself when the name is empty), leaving out what is empty, and reads
// itself back leniently: a missing key gives the empty value. Reading stores
// values as received; the setters' checks guard only what the program assigns.
#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pix/client/schemas/pix_exception.h"
#include "platform/json/json.h"

namespace norvex {

class TZOZuPIXSchema {
 public:
  explicit TZOZuPIXSchema(std::string objectName = {});
  virtual ~TZOZuPIXSchema() = default;
  TZOZuPIXSchema(const TZOZuPIXSchema&) = delete;
  TZOZuPIXSchema& operator=(const TZOZuPIXSchema&) = delete;

  // When true, some setters apply the Central Bank's identifier rules.
  bool IsBacen = false;

  const std::string& ObjectName() const { return fpObjectName; }

  // Compact JSON text of the record (a bare object for a top-level record).
  std::string AsJSON() const;
  // Clears the record and reads it from the text; an empty text reads as an
  // empty object. Text that is not a JSON object raises EZOZuPixException.
  void SetAsJSON(std::string_view text);

  // List elements copy a source of their own class; the base raises.
  virtual void AssignSchema(const TZOZuPIXSchema& source);
  virtual void Clear() = 0;
  virtual bool IsEmpty() const { return false; }

  void WriteToJSon(json::ObjectRef parent) const;
  // Raises EZOZuPixException when a value cannot be converted.
  void ReadFromJSon(json::ObjectView parent);

 protected:
  virtual void DoWriteToJSon(json::ObjectRef target) const = 0;
  virtual void DoReadFromJSon(json::ObjectView source) = 0;
  // Whether WriteToJSon writes anything; records that stay silent while not
  // empty override it.
  virtual bool HasContentToWrite() const { return !IsEmpty(); }
  // Name of the record's class for messages.
  std::string ClassName() const;

 private:
  std::string fpObjectName;
};

class TZOZuPIXSchemaArray {
 public:
  explicit TZOZuPIXSchemaArray(std::string arrayName,
                               std::size_t limit = std::numeric_limits<std::size_t>::max(),
                               std::string limitMessage = {});
  virtual ~TZOZuPIXSchemaArray() = default;
  TZOZuPIXSchemaArray(const TZOZuPIXSchemaArray&) = delete;
  TZOZuPIXSchemaArray& operator=(const TZOZuPIXSchemaArray&) = delete;

  const std::string& ArrayName() const { return fpArrayName; }
  std::size_t Count() const { return fItems.size(); }

  virtual void Clear() { fItems.clear(); }
  virtual bool IsEmpty() const { return fItems.empty(); }
  virtual void Assign(const TZOZuPIXSchemaArray& source);
  // Nothing when empty; otherwise an array of bare objects under the array name.
  virtual void WriteToJSon(json::ObjectRef parent) const;
  // A missing array reads as empty. Beyond the list's limit raises.
  virtual void ReadFromJSon(json::ObjectView parent);

  std::string AsJSON() const;
  void SetAsJSON(std::string_view text);

 protected:
  // Creates an element of the list's record class, appends it and returns it.
  virtual TZOZuPIXSchema& NewSchema() = 0;
  void CheckLimit() const;
  const TZOZuPIXSchema& At(std::size_t index) const;

  std::vector<std::unique_ptr<TZOZuPIXSchema>> fItems;

 private:
  std::string fpArrayName;
  std::size_t fLimit;
  std::string fLimitMessage;
};

// Typed owning list of records of class T.
template <typename T>
class TZOZuPIXSchemaList : public TZOZuPIXSchemaArray {
 public:
  using TZOZuPIXSchemaArray::TZOZuPIXSchemaArray;

  // Appends, within the list's limit; returns the index.
  std::size_t Add(std::unique_ptr<T> item) {
    CheckItem(item.get());
    CheckLimit();
    fItems.push_back(std::move(item));
    return fItems.size() - 1;
  }
  // Inserts at the index (0..Count), without the limit check.
  void Insert(std::size_t index, std::unique_ptr<T> item) {
    CheckItem(item.get());
    if (index > fItems.size()) throw EZOZuPixException("Índice fora da faixa: " + std::to_string(index));
    fItems.insert(fItems.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
  }
  T& New() {
    CheckLimit();
    fItems.push_back(std::make_unique<T>());
    return static_cast<T&>(*fItems.back());
  }
  T& Items(std::size_t index) { return const_cast<T&>(static_cast<const T&>(At(index))); }
  const T& Items(std::size_t index) const { return static_cast<const T&>(At(index)); }
  T& GetItem(std::size_t index) { return Items(index); }
  void SetItem(std::size_t index, std::unique_ptr<T> item) {
    CheckItem(item.get());
    At(index);
    fItems[index] = std::move(item);
  }

 protected:
  TZOZuPIXSchema& NewSchema() override { return New(); }

 private:
  static void CheckItem(const T* item) {
    if (!item) throw EZOZuPixException("Elemento nulo não pode ser incluído na lista");
  }
};

}  // namespace norvex
