#pragma once
// The member-list record engine. Each record lists its members once, in
// writing order, with their JSON key, kind and writing rule; the base writes,
// reads, clears, tests and copies every record from that list. The Matera
// records and, one by one, the providers' records use it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pix/client/schemas/matera_enums.h"
#include "pix/client/schemas/pix_enums.h"
#include "pix/client/schemas/pix_schema.h"
#include "platform/time/currency.h"
#include "platform/time/datetime.h"

namespace norvex {

// When a member is written.
enum class MemberWrite {
  WhenSet,    // left out when empty, 0, false or the none member
  Always,     // written even when empty
  WhenFalse,  // a flag written only with the value false
};

// Type-erased access to an enumeration member.
struct MemberEnumOps {
  std::string_view (*toText)(const void* value);
  void (*fromText)(void* value, std::string_view text);
  bool (*isNone)(const void* value);
  void (*copy)(void* target, const void* source);
};

template <typename E>
inline constexpr MemberEnumOps kMateraEnumOps = {
    [](const void* value) { return MateraEnumToText(*static_cast<const E*>(value)); },
    [](void* value, std::string_view text) { *static_cast<E*>(value) = MateraTextToEnum<E>(text); },
    [](const void* value) { return *static_cast<const E*>(value) == E{}; },
    [](void* target, const void* source) { *static_cast<E*>(target) = *static_cast<const E*>(source); },
};

// The same for the enumerations of the Pix records and the providers' records.
template <typename E>
inline constexpr MemberEnumOps kPixEnumOps = {
    [](const void* value) { return EnumToText(*static_cast<const E*>(value)); },
    [](void* value, std::string_view text) { *static_cast<E*>(value) = TextToEnum<E>(text); },
    [](const void* value) { return *static_cast<const E*>(value) == E{}; },
    [](void* target, const void* source) { *static_cast<E*>(target) = *static_cast<const E*>(source); },
};

// The escape hatch: a member whose JSON form no kind gives, written and read
// by the record's own functions; clearing, testing and copying go by its
// type (T{} is empty).
struct MemberCustomOps {
  void (*write)(json::ObjectRef target, std::string_view key, const void* value);
  void (*read)(json::ObjectView source, std::string_view key, void* value);
  bool (*isEmpty)(const void* value);
  void (*clear)(void* value);
  void (*copy)(void* target, const void* source);
};

template <typename T, void (*Write)(json::ObjectRef, std::string_view, const T&),
          void (*Read)(json::ObjectView, std::string_view, T&)>
inline constexpr MemberCustomOps kMemberCustomOps = {
    [](json::ObjectRef target, std::string_view key, const void* value) {
      Write(target, key, *static_cast<const T*>(value));
    },
    [](json::ObjectView source, std::string_view key, void* value) { Read(source, key, *static_cast<T*>(value)); },
    [](const void* value) { return *static_cast<const T*>(value) == T{}; },
    [](void* value) { *static_cast<T*>(value) = T{}; },
    [](void* target, const void* source) { *static_cast<T*>(target) = *static_cast<const T*>(source); },
};

class TMemberRecord;

// The member list a record gives of itself.
class RecordMembers {
 public:
  enum class Kind {
    Text,
    Integer,
    Int,
    Number,
    Amount,
    LenientAmount,
    Boolean,
    Date,
    DateTime,
    Enumeration,
    Record,
    List,
    TextList,
    Custom
  };
  struct Member {
    Kind kind;
    std::string_view key;  // empty for records and lists, which carry their own
    MemberWrite rule;
    void* value;
    const MemberEnumOps* enumOps;
    const MemberCustomOps* customOps = nullptr;
  };

  void Text(std::string_view key, std::string& value, MemberWrite rule = MemberWrite::WhenSet) {
    Add(Kind::Text, key, rule, &value);
  }
  void Integer(std::string_view key, std::int64_t& value, MemberWrite rule = MemberWrite::WhenSet) {
    Add(Kind::Integer, key, rule, &value);
  }
  // An int member, read as JSON reads an int.
  void Int(std::string_view key, int& value, MemberWrite rule = MemberWrite::WhenSet) {
    Add(Kind::Int, key, rule, &value);
  }
  void Number(std::string_view key, double& value) { Add(Kind::Number, key, MemberWrite::WhenSet, &value); }
  // Currency written as a JSON number with its exact decimals.
  void Amount(std::string_view key, Currency& value, MemberWrite rule = MemberWrite::WhenSet) {
    Add(Kind::Amount, key, rule, &value);
  }
  // Currency written as a JSON number; read from a number or a numeric text,
  // anything else reading as 0.
  void LenientAmount(std::string_view key, Currency& value, MemberWrite rule = MemberWrite::WhenSet) {
    Add(Kind::LenientAmount, key, rule, &value);
  }
  void Boolean(std::string_view key, bool& value, MemberWrite rule = MemberWrite::WhenSet) {
    Add(Kind::Boolean, key, rule, &value);
  }
  // "yyyy-mm-dd".
  void Date(std::string_view key, TDateTime& value, MemberWrite rule = MemberWrite::WhenSet) {
    Add(Kind::Date, key, rule, &value);
  }
  // "yyyy-mm-ddThh:nn:ss.zzzZ", written when set.
  void DateTime(std::string_view key, TDateTime& value) {
    Add(Kind::DateTime, key, MemberWrite::WhenSet, &value);
  }
  template <typename E>
  void Enumeration(std::string_view key, E& value, MemberWrite rule = MemberWrite::WhenSet) {
    items_.push_back({Kind::Enumeration, key, rule, &value, &kMateraEnumOps<E>});
  }
  // An enumeration of the Pix and providers' records (NORVEX_PIX_ENUM).
  template <typename E>
  void PixEnumeration(std::string_view key, E& value, MemberWrite rule = MemberWrite::WhenSet) {
    items_.push_back({Kind::Enumeration, key, rule, &value, &kPixEnumOps<E>});
  }
  // The escape hatch (see MemberCustomOps), e.g.
  //   members.Custom<double, WriteQuantity, ReadQuantity>("quantity", quantity, MemberWrite::Always);
  template <typename T, void (*Write)(json::ObjectRef, std::string_view, const T&),
            void (*Read)(json::ObjectView, std::string_view, T&)>
  void Custom(std::string_view key, T& value, MemberWrite rule = MemberWrite::WhenSet) {
    items_.push_back({Kind::Custom, key, rule, &value, nullptr, &kMemberCustomOps<T, Write, Read>});
  }
  // Written under its object name by its own rules; a record that is not on
  // this engine is copied by its AssignSchema.
  void Record(TZOZuPIXSchema& record) { Add(Kind::Record, {}, MemberWrite::WhenSet, &record); }
  // Written under its array name when it has elements.
  void List(TZOZuPIXSchemaArray& list) { Add(Kind::List, {}, MemberWrite::WhenSet, &list); }
  // An array of texts, written when it has elements.
  void TextList(std::string_view key, std::vector<std::string>& values) {
    Add(Kind::TextList, key, MemberWrite::WhenSet, &values);
  }

  const std::vector<Member>& Items() const& { return items_; }
  // A temporary list would leave the loop over its items dangling.
  const std::vector<Member>& Items() const&& = delete;

 private:
  void Add(Kind kind, std::string_view key, MemberWrite rule, void* value) {
    items_.push_back({kind, key, rule, value, nullptr});
  }
  std::vector<Member> items_;
};

class TMemberRecord : public TZOZuPIXSchema {
 public:
  explicit TMemberRecord(std::string objectName = {}) : TZOZuPIXSchema(std::move(objectName)) {}

  void Clear() override;
  // True when every member is empty (text empty, number 0, flag false,
  // enumeration none, date 0) and every nested record and list is empty.
  bool IsEmpty() const override;
  // Copies a source of the same class; any other source is ignored.
  void AssignSchema(const TZOZuPIXSchema& source) override;

 protected:
  // Adds the record's members in writing order; derived records add their
  // parent's members first.
  virtual void DescribeMembers(RecordMembers& members) = 0;
  // Copies every member, nested records and lists included, from a record
  // of the same class.
  void CopyMembersFrom(const TMemberRecord& source);
  // A nested record of the same class as `origin`: on this engine copied
  // member by member, otherwise by its AssignSchema.
  static void CopyRecord(TZOZuPIXSchema& target, const TZOZuPIXSchema& origin);

  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;

 private:
  RecordMembers Members() const;
};

// Gives a record its Assign from a source of its own class.
template <typename Self, typename Base = TMemberRecord>
class TMemberRecordOf : public Base {
 public:
  using Base::Base;
  void Assign(const Self& source) { this->CopyMembersFrom(source); }
};

}  // namespace norvex
