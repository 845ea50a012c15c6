/*
 * Implements the base record and list. A record's text round-trips through a json::Document, and
 * the record writes or reads itself under its object name. A list owns its elements through
 * unique_ptr and creates each one with NewSchema, so copying and reading build elements of the
 * derived list's record class and keep to its limit. Conversion and parse errors from the JSON
 * layer come out as EZOZuPixException with the same message, while other exceptions pass through
 * unchanged.
 */
#include "pix/client/schemas/pix_schema.h"

#include <typeinfo>
#include <utility>

#include "platform/text/type_name.h"

namespace norvex {
namespace {

// Runs a read step, turning the JSON layer's conversion errors into the Pix client's exception.
template <typename F>
void ReadGuarded(F&& read) {
  try {
    read();
  } catch (const json::JsonError& e) {
    throw EZOZuPixException(e.what());
  }
}

// Parse failures are rethrown as EZOZuPixException, so callers catch only the Pix client's
// exception type.
json::Document ParseDocument(std::string_view text) {
  try {
    return json::Document::Parse(text);
  } catch (const json::JsonError& e) {
    throw EZOZuPixException(e.what());
  }
}

}  // namespace

TZOZuPIXSchema::TZOZuPIXSchema(std::string objectName) : fpObjectName(std::move(objectName)) {}

std::string TZOZuPIXSchema::AsJSON() const {
  json::Document doc;
  WriteToJSon(doc.Root());
  return doc.Dump();
}

void TZOZuPIXSchema::SetAsJSON(std::string_view text) {
  // Clearing before parsing means a parse error leaves the record empty rather than holding its
  // old values.
  Clear();
  json::Document doc = ParseDocument(text);
  // std::as_const picks the const Root(), which gives the read-only view that ReadFromJSon takes.
  ReadFromJSon(std::as_const(doc).Root());
}

void TZOZuPIXSchema::AssignSchema(const TZOZuPIXSchema&) {
  throw EZOZuPixException("Método AssignSchema não implementado para Classe " + ClassName());
}

void TZOZuPIXSchema::WriteToJSon(json::ObjectRef parent) const {
  // An empty record adds no key at all, not even an empty object.
  if (!HasContentToWrite()) return;
  // An empty name writes the fields straight into the parent; otherwise they go into the object
  // under that name.
  DoWriteToJSon(fpObjectName.empty() ? parent : parent.ObjectAt(fpObjectName));
}

void TZOZuPIXSchema::ReadFromJSon(json::ObjectView parent) {
  // Clearing first makes keys missing from the source leave fields at their cleared values, not at
  // earlier ones.
  Clear();
  ReadGuarded([&] { DoReadFromJSon(fpObjectName.empty() ? parent : parent.GetObject(fpObjectName)); });
}

std::string TZOZuPIXSchema::ClassName() const { return text::ShortTypeName(typeid(*this)); }

TZOZuPIXSchemaArray::TZOZuPIXSchemaArray(std::string arrayName, std::size_t limit,
                                         std::string limitMessage)
    : fpArrayName(std::move(arrayName)), fLimit(limit), fLimitMessage(std::move(limitMessage)) {}

void TZOZuPIXSchemaArray::CheckLimit() const {
  // This runs before appending, so with a limit of 3 the fourth New sees size 3 and raises.
  if (fItems.size() >= fLimit) throw EZOZuPixException(fLimitMessage);
}

const TZOZuPIXSchema& TZOZuPIXSchemaArray::At(std::size_t index) const {
  if (index >= fItems.size()) throw EZOZuPixException("Índice fora da faixa: " + std::to_string(index));
  return *fItems[index];
}

void TZOZuPIXSchemaArray::Assign(const TZOZuPIXSchemaArray& source) {
  // Without this guard, Clear would empty the source before the copy loop reads it.
  if (&source == this) return;
  Clear();
  // Each copy goes through NewSchema, so the limit applies, and the element's AssignSchema must
  // accept the source's class; the base version raises.
  for (const auto& item : source.fItems) NewSchema().AssignSchema(*item);
}

void TZOZuPIXSchemaArray::WriteToJSon(json::ObjectRef parent) const {
  if (fItems.empty()) return;
  json::ArrayRef array = parent.AddArray(fpArrayName);
  for (const auto& item : fItems) item->WriteToJSon(array.AddObject());
}

void TZOZuPIXSchemaArray::ReadFromJSon(json::ObjectView parent) {
  Clear();
  json::ArrayView array = parent.GetArray(fpArrayName);
  // An array longer than the limit raises partway through, keeping the elements read so far.
  for (std::size_t i = 0; i < array.Size(); ++i) NewSchema().ReadFromJSon(array.At(i));
}

std::string TZOZuPIXSchemaArray::AsJSON() const {
  json::Document doc;
  WriteToJSon(doc.Root());
  return doc.Dump();
}

void TZOZuPIXSchemaArray::SetAsJSON(std::string_view text) {
  Clear();
  json::Document doc = ParseDocument(text);
  ReadFromJSon(std::as_const(doc).Root());
}

}  // namespace norvex
