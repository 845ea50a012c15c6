/*
 * Implements the member-list engine: each operation asks the record for its member list through
 * Members(), then walks it once, switching on each member's kind to reach the field through its
 * raw pointer. Writing checks the member's rule before adding a key, except for records and lists,
 * which write themselves. Reading, clearing and emptiness tests visit every member. Copying walks
 * two lists of the same class side by side. The lists point into the record, so each lives only
 * for one call.
 */
#include "pix/client/schemas/member_record.h"

#include <charconv>
#include <typeinfo>

#include "pix/client/schemas/pix_formats.h"
#include "platform/time/format_settings.h"

namespace norvex {
namespace {

using Kind = RecordMembers::Kind;
using Member = RecordMembers::Member;

template <typename T>
T& ValueOf(const Member& member) {
  // Precondition: T must match member.kind, as set by the RecordMembers adder that stored the
  // pointer.
  return *static_cast<T*>(member.value);
}

// A number or a numeric text; missing or null gives 0.
double ReadNumber(json::ObjectView source, std::string_view key) {
  std::string text;
  if (!source.GetNumberText(key, text)) return 0;
  double value = 0;
  // from_chars must consume the whole text: "7.25" gives 7.25, "7.25 " stops before the space and
  // "abc" fails outright; both failures throw with the key and the text in the message.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size())
    throw EZOZuPixException("Valor inválido em \"" + std::string(key) + "\": " + text);
  return value;
}

// Emptiness goes by kind, not by write rule: an Always member at 0 is still empty, and records and
// lists defer to their own IsEmpty.
bool IsMemberEmpty(const Member& member) {
  switch (member.kind) {
    case Kind::Text:
      return ValueOf<std::string>(member).empty();
    case Kind::Integer:
      return ValueOf<std::int64_t>(member) == 0;
    case Kind::Int:
      return ValueOf<int>(member) == 0;
    case Kind::Number:
      return ValueOf<double>(member) == 0;
    case Kind::Amount:
    case Kind::LenientAmount:
      return ValueOf<Currency>(member) == Currency();
    case Kind::Boolean:
      return !ValueOf<bool>(member);
    case Kind::Date:
    case Kind::DateTime:
      return ValueOf<TDateTime>(member) == 0;
    case Kind::Enumeration:
      return member.enumOps->isNone(member.value);
    case Kind::Record:
      return ValueOf<TZOZuPIXSchema>(member).IsEmpty();
    case Kind::List:
      return ValueOf<TZOZuPIXSchemaArray>(member).IsEmpty();
    case Kind::TextList:
      return ValueOf<std::vector<std::string>>(member).empty();
    case Kind::Custom:
      return member.customOps->isEmpty(member.value);
  }
  // Reached only when kind holds a value outside Kind; such a member counts as empty.
  return true;
}

// Examples: an Always width of 0 is written; a WhenFalse flag is written when false and dropped
// when true; WhenSet falls through to the emptiness test.
bool IsWritten(const Member& member) {
  switch (member.rule) {
    case MemberWrite::Always:
      return true;
    case MemberWrite::WhenFalse:
      return !ValueOf<bool>(member);
    case MemberWrite::WhenSet:
      break;
  }
  return !IsMemberEmpty(member);
}

void WriteMember(const Member& member, json::ObjectRef target) {
  switch (member.kind) {
    // Records and lists bypass the rule check and decide for themselves whether, and under which
    // name, to write.
    case Kind::Record:
      ValueOf<TZOZuPIXSchema>(member).WriteToJSon(target);
      return;
    case Kind::List:
      ValueOf<TZOZuPIXSchemaArray>(member).WriteToJSon(target);
      return;
    default:
      break;
  }
  if (!IsWritten(member)) return;
  switch (member.kind) {
    case Kind::Text:
      target.AddString(member.key, ValueOf<std::string>(member));
      break;
    case Kind::Integer:
      target.AddInteger(member.key, ValueOf<std::int64_t>(member));
      break;
    case Kind::Int:
      target.AddInteger(member.key, ValueOf<int>(member));
      break;
    case Kind::Number:
      target.AddNumber(member.key, ValueOf<double>(member));
      break;
    case Kind::Amount:
    case Kind::LenientAmount:
      // Both currency kinds write the same way; they differ only when read.
      pixformat::AddAmountNumber(target, member.key, ValueOf<Currency>(member));
      break;
    case Kind::Boolean:
      target.AddBoolean(member.key, ValueOf<bool>(member));
      break;
    case Kind::Date:
      target.AddString(member.key, pixformat::DateToText(ValueOf<TDateTime>(member)));
      break;
    case Kind::DateTime:
      target.AddString(member.key, pixformat::DateTimeWithZoneToText(ValueOf<TDateTime>(member), 0));
      break;
    case Kind::Enumeration:
      target.AddString(member.key, member.enumOps->toText(member.value));
      break;
    case Kind::TextList: {
      json::ArrayRef array = target.AddArray(member.key);
      for (const std::string& text : ValueOf<std::vector<std::string>>(member)) array.AddString(text);
      break;
    }
    case Kind::Custom:
      member.customOps->write(target, member.key, member.value);
      break;
    case Kind::Record:
    case Kind::List:
      break;
  }
}

// Reads every member whatever its rule, so each scalar field is overwritten with whatever the
// getter returns, even when the key is absent.
void ReadMember(const Member& member, json::ObjectView source) {
  switch (member.kind) {
    case Kind::Text:
      ValueOf<std::string>(member) = source.GetString(member.key);
      break;
    case Kind::Integer:
      ValueOf<std::int64_t>(member) = source.GetInt64(member.key);
      break;
    case Kind::Int:
      ValueOf<int>(member) = source.GetInteger(member.key);
      break;
    // The only difference from Amount: ReadAmountText here versus ReadCurrency below.
    case Kind::LenientAmount:
      ValueOf<Currency>(member) = pixformat::ReadAmountText(source, member.key);
      break;
    case Kind::Number:
      ValueOf<double>(member) = ReadNumber(source, member.key);
      break;
    case Kind::Amount:
      ValueOf<Currency>(member) = pixformat::ReadCurrency(source, member.key);
      break;
    case Kind::Boolean:
      ValueOf<bool>(member) = source.GetBoolean(member.key);
      break;
    case Kind::Date:
      ValueOf<TDateTime>(member) = pixformat::TextToDate(source.GetString(member.key));
      break;
    case Kind::DateTime: {
      int bias = 0;  // the date-time is kept as written
      pixformat::TextToDateTimeWithZone(source.GetString(member.key), ValueOf<TDateTime>(member), bias);
      break;
    }
    case Kind::Enumeration:
      member.enumOps->fromText(member.value, source.GetString(member.key));
      break;
    case Kind::Record:
      ValueOf<TZOZuPIXSchema>(member).ReadFromJSon(source);
      break;
    case Kind::List:
      ValueOf<TZOZuPIXSchemaArray>(member).ReadFromJSon(source);
      break;
    case Kind::TextList: {
      auto& values = ValueOf<std::vector<std::string>>(member);
      json::ArrayView array = source.GetArray(member.key);
      // Elements are appended to what the vector already holds, so reading into a record that was
      // not cleared keeps the old texts ahead of the new ones.
      for (std::size_t i = 0; i < array.Size(); ++i) values.push_back(array.StringAt(i));
      break;
    }
    case Kind::Custom:
      member.customOps->read(source, member.key, member.value);
      break;
  }
}

void ClearMember(const Member& member) {
  switch (member.kind) {
    case Kind::Text:
      ValueOf<std::string>(member).clear();
      break;
    case Kind::Integer:
      ValueOf<std::int64_t>(member) = 0;
      break;
    case Kind::Int:
      ValueOf<int>(member) = 0;
      break;
    case Kind::Number:
      ValueOf<double>(member) = 0;
      break;
    case Kind::Amount:
    case Kind::LenientAmount:
      ValueOf<Currency>(member) = Currency();
      break;
    case Kind::Boolean:
      ValueOf<bool>(member) = false;
      break;
    case Kind::Date:
    case Kind::DateTime:
      ValueOf<TDateTime>(member) = 0;
      break;
    case Kind::Enumeration:
      // Reset through the text conversion with an empty text rather than by assigning E{}, so the
      // result is whatever that conversion gives.
      member.enumOps->fromText(member.value, {});
      break;
    case Kind::Record:
      ValueOf<TZOZuPIXSchema>(member).Clear();
      break;
    case Kind::List:
      ValueOf<TZOZuPIXSchemaArray>(member).Clear();
      break;
    case Kind::TextList:
      ValueOf<std::vector<std::string>>(member).clear();
      break;
    case Kind::Custom:
      member.customOps->clear(member.value);
      break;
  }
}

}  // namespace

// Used for nested records during a copy. A target on this engine is copied member by member, with
// origin taken to be of the same class; any other target uses its own AssignSchema.
void TMemberRecord::CopyRecord(TZOZuPIXSchema& target, const TZOZuPIXSchema& origin) {
  if (auto* record = dynamic_cast<TMemberRecord*>(&target))
    record->CopyMembersFrom(static_cast<const TMemberRecord&>(origin));
  else
    target.AssignSchema(origin);
}

// The members are listed through the non-const DescribeMembers; the const
// operations only read through the list.
RecordMembers TMemberRecord::Members() const {
  // The returned list holds pointers into this record and is valid only while the record lives.
  RecordMembers members;
  const_cast<TMemberRecord*>(this)->DescribeMembers(members);
  return members;
}

void TMemberRecord::Clear() {
  // Kept in a named local so Items() binds to an lvalue; the rvalue overload is deleted.
  const RecordMembers members = Members();
  for (const Member& member : members.Items()) ClearMember(member);
}

bool TMemberRecord::IsEmpty() const {
  const RecordMembers members = Members();
  for (const Member& member : members.Items())
    if (!IsMemberEmpty(member)) return false;
  return true;
}

void TMemberRecord::AssignSchema(const TZOZuPIXSchema& source) {
  // Exact type match: a derived or sibling class is ignored, unlike the dynamic_cast test in
  // CopyRecord.
  if (typeid(source) == typeid(*this)) CopyMembersFrom(static_cast<const TMemberRecord&>(source));
}

void TMemberRecord::CopyMembersFrom(const TMemberRecord& source) {
  if (&source == this) return;
  const RecordMembers from = source.Members();
  const RecordMembers to = Members();
  // Same class: the member lists match one to one.
  for (std::size_t i = 0; i < to.Items().size() && i < from.Items().size(); ++i) {
    const Member& target = to.Items()[i];
    const Member& origin = from.Items()[i];
    switch (target.kind) {
      case Kind::Text:
        ValueOf<std::string>(target) = ValueOf<std::string>(origin);
        break;
      case Kind::Integer:
        ValueOf<std::int64_t>(target) = ValueOf<std::int64_t>(origin);
        break;
      case Kind::Int:
        ValueOf<int>(target) = ValueOf<int>(origin);
        break;
      case Kind::Number:
        ValueOf<double>(target) = ValueOf<double>(origin);
        break;
      case Kind::Amount:
      case Kind::LenientAmount:
        ValueOf<Currency>(target) = ValueOf<Currency>(origin);
        break;
      case Kind::Boolean:
        ValueOf<bool>(target) = ValueOf<bool>(origin);
        break;
      case Kind::Date:
      case Kind::DateTime:
        ValueOf<TDateTime>(target) = ValueOf<TDateTime>(origin);
        break;
      case Kind::Enumeration:
        // Enumerations and custom members copy through their ops, which cast to the concrete type.
        target.enumOps->copy(target.value, origin.value);
        break;
      case Kind::Record:
        CopyRecord(ValueOf<TZOZuPIXSchema>(target), ValueOf<TZOZuPIXSchema>(origin));
        break;
      case Kind::List:
        ValueOf<TZOZuPIXSchemaArray>(target).Assign(ValueOf<TZOZuPIXSchemaArray>(origin));
        break;
      case Kind::TextList:
        ValueOf<std::vector<std::string>>(target) = ValueOf<std::vector<std::string>>(origin);
        break;
      case Kind::Custom:
        target.customOps->copy(target.value, origin.value);
        break;
    }
  }
}

// Members are written in the order DescribeMembers added them.
void TMemberRecord::DoWriteToJSon(json::ObjectRef target) const {
  const RecordMembers members = Members();
  for (const Member& member : members.Items()) WriteMember(member, target);
}

void TMemberRecord::DoReadFromJSon(json::ObjectView source) {
  const RecordMembers members = Members();
  for (const Member& member : members.Items()) ReadMember(member, source);
}

}  // namespace norvex
