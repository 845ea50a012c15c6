/*
 * Implements the keyboard and value behaviour of the standard controls. Each HandleKey gets the
 * virtual key and the typed code point (0 when the key types nothing) and returns whether it
 * consumed the key. Text is stored as UTF-8 and decoded to code points for caret and length
 * arithmetic. Changes go through setters that call Changed for the renderer; item lists share
 * selection movement in TItemsControl, and each subclass fires its own event from UserSelect.
 */
#include "platform/ui/controls.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "platform/text/utf8.h"
#include "platform/ui/form.h"

namespace norvex::ui {

namespace {

using text::DecodeUtf8;
using text::EncodeUtf8;

bool IsAsciiDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsLetter(char32_t c) {
  // ASCII letters plus code points 0xC0 to 0x24F, minus 0xD7 and 0xF7, the multiplication and
  // division signs.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}

// Whether `c` fits the mask placeholder `m` (false when m is a literal).
bool FitsPlaceholder(char32_t m, char32_t c) {
  // Any literal in the mask returns false, which is how InsertChar knows to copy it instead.
  switch (m) {
    case '0': return IsAsciiDigit(c);
    case 'L': return IsLetter(c);
    case 'A': return IsAsciiDigit(c) || IsLetter(c);
    case '*': return true;
    default: return false;
  }
}
bool IsPlaceholder(char32_t m) { return m == '0' || m == 'L' || m == 'A' || m == '*'; }

char32_t ToUpperAscii(char32_t c) { return (c >= 'a' && c <= 'z') ? c - 32 : c; }

}  // namespace

// ---- TEdit -----------------------------------------------------------------

TEdit::TEdit(TComponent* owner) : TControl(owner) {}

void TEdit::SetText(std::string text) {
  Edit(std::move(text), -1);
}

// A negative caret goes after the last code point, a larger one is capped at the length. Changed
// always runs, OnChange only when the bytes differ.
void TEdit::Edit(std::string text, int caret) {
  const bool changed = text != text_;
  text_ = std::move(text);
  const int length = static_cast<int>(DecodeUtf8(text_).size());
  selStart_ = caret < 0 ? length : std::min(caret, length);
  selectAll_ = false;
  Changed();
  if (changed) Fire(OnChange);
}

void TEdit::SetSelStart(int position) {
  selStart_ = std::clamp(position, 0, static_cast<int>(DecodeUtf8(text_).size()));
  selectAll_ = false;
  Changed();
}

std::string TEdit::DisplayText() const {
  if (!PasswordChar) return text_;
  // One PasswordChar per code point, so a multibyte character still shows as one mask character.
  return std::string(DecodeUtf8(text_).size(), PasswordChar);
}

bool TEdit::InsertChar(char32_t ch) {
  // A pending select-all makes the typed character replace the whole text from caret 0.
  std::u32string text = selectAll_ ? std::u32string() : DecodeUtf8(text_);
  int caret = selectAll_ ? 0 : selStart_;
  if (!EditMask.empty()) {
    const std::u32string mask = DecodeUtf8(EditMask);
    // Example with mask "00/00", text "12" and caret 2: the literal '/' is appended, then '3' is
    // checked against '0', giving "12/3" with the caret at 4. Typing past the last placeholder is
    // rejected; MaxLength is not consulted here.
    text.resize(std::min(text.size(), static_cast<size_t>(caret)));  // typing replaces the rest
    size_t pos = text.size();
    while (pos < mask.size() && !IsPlaceholder(mask[pos])) text.push_back(mask[pos++]);
    if (pos >= mask.size() || !FitsPlaceholder(mask[pos], ch)) return false;
    text.push_back(mask[pos] == 'L' || mask[pos] == 'A' ? ToUpperAscii(ch) : ch);
    Edit(EncodeUtf8(text), static_cast<int>(text.size()));
    return true;
  }
  if (MaxLength > 0 && static_cast<int>(text.size()) >= MaxLength) return false;
  text.insert(text.begin() + caret, ch);
  Edit(EncodeUtf8(text), caret + 1);
  return true;
}

bool TEdit::HandleKey(Word key, TShiftState, char32_t ch) {
  // Printable code points are reported as consumed even when ReadOnly, the mask or MaxLength
  // rejects them.
  if (ch >= 32 && ch != 127) {
    if (!ReadOnly) InsertChar(ch);
    return true;
  }
  std::u32string text = DecodeUtf8(text_);
  // Backspace (8) clears everything under select-all, otherwise removes the code point before the
  // caret; at caret 0 it only consumes the key.
  if (ch == 8) {
    if (ReadOnly) return true;
    if (selectAll_) {
      Edit("", 0);
    } else if (selStart_ > 0) {
      text.erase(static_cast<size_t>(selStart_ - 1), 1);
      Edit(EncodeUtf8(text), selStart_ - 1);
    }
    return true;
  }
  if (ch != 0) return false;
  switch (key) {
    // SetSelStart clamps, so Left at 0 or Right at the end leaves the caret in place.
    case vkLeft: SetSelStart(selStart_ - 1); return true;
    case vkRight: SetSelStart(selStart_ + 1); return true;
    case vkHome: SetSelStart(0); return true;
    case vkEnd: SetSelStart(static_cast<int>(text.size())); return true;
    case vkDelete:
      if (!ReadOnly && selStart_ < static_cast<int>(text.size())) {
        text.erase(static_cast<size_t>(selStart_), 1);
        Edit(EncodeUtf8(text), selStart_);
      }
      return true;
    default: return false;
  }
}

// ---- TMemo -----------------------------------------------------------------

TMemo::TMemo(TComponent* owner)
    : TControl(owner), lines_([this] { Changed(); Fire(OnChange); }) {}

// Editing always happens at the end of the last line; Escape (27) and keys without a character are
// left to others.
bool TMemo::HandleKey(Word, TShiftState, char32_t ch) {
  if (ReadOnly || ch == 0 || ch == 27) return false;
  // Enter (13) starts an empty line; backspace removes the last code point of the last line, or
  // that line itself once empty.
  if (ch == 13) {
    lines_.Add("");
  } else if (ch == 8) {
    if (lines_.Count() == 0) return true;
    std::u32string last = DecodeUtf8(lines_[lines_.Count() - 1]);
    if (last.empty()) lines_.Delete(lines_.Count() - 1);
    else { last.pop_back(); lines_.Set(lines_.Count() - 1, EncodeUtf8(last)); }
  } else if (ch >= 32) {
    if (lines_.Count() == 0) lines_.Add("");
    std::string last = lines_[lines_.Count() - 1];
    text::AppendUtf8(last, ch);
    lines_.Set(lines_.Count() - 1, last);
  } else {
    return false;
  }
  return true;
}

// ---- TButton, TCheckBox ----------------------------------------------------

void TButton::Click() {
  // The form's modal result is set before OnClick runs; a button on no form only fires OnClick.
  if (ModalResult != mrNone)
    if (TForm* form = Form()) form->SetModalResult(ModalResult);
  Fire(OnClick);
}

bool TButton::HandleKey(Word key, TShiftState, char32_t ch) {
  if (key == vkSpace || ch == 13) {
    Click();
    return true;
  }
  return false;
}

void TCheckBox::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  Changed();
  Fire(OnClick);
}

bool TCheckBox::HandleKey(Word key, TShiftState, char32_t) {
  if (key != vkSpace) return false;
  Click();
  return true;
}

// ---- item lists --------------------------------------------------------------

TItemsControl::TItemsControl(TComponent* owner)
    : TControl(owner), items_([this] {
        // Keeps the selection valid when the list shrinks: with 3 items left, an index of 4
        // becomes -1.
        if (itemIndex_ >= items_.Count()) itemIndex_ = -1;
        Changed();
      }) {}

void TItemsControl::SetItemIndex(int index) {
  if (index < 0 || index >= items_.Count()) index = -1;
  if (index == itemIndex_) return;
  itemIndex_ = index;
  Changed();
}

std::string TItemsControl::ValueText() const {
  return itemIndex_ >= 0 ? items_[itemIndex_] : std::string();
}

bool TItemsControl::MoveSelection(Word key) {
  const int count = items_.Count();
  if (count == 0) return false;
  // From no selection (-1), Up, Down and Home all land on 0. The key is consumed even when the
  // index does not move, but UserSelect runs only on a move.
  int index = itemIndex_;
  switch (key) {
    case vkUp: index = std::max(0, index - 1); break;
    case vkDown: index = std::min(count - 1, index + 1); break;
    case vkHome: index = 0; break;
    case vkEnd: index = count - 1; break;
    case vkPrior: index = std::max(0, index - 10); break;
    case vkNext: index = std::min(count - 1, index + 10); break;
    default: return false;
  }
  if (index != itemIndex_) UserSelect(index);
  return true;
}

bool TRadioGroup::HandleKey(Word key, TShiftState, char32_t ch) {
  return ch == 0 && MoveSelection(key);
}

void TRadioGroup::UserSelect(int index) {
  SetItemIndex(index);
  Fire(OnClick);
}

std::string TComboBox::Text() const {
  if (ItemIndex() >= 0) return Items()[ItemIndex()];
  return Style == TStyle::csDropDown ? typed_ : std::string();
}

void TComboBox::SetText(std::string text) {
  // Matching text selects its item; other text clears the selection and is kept only in csDropDown
  // style. No event fires.
  const int index = Items().IndexOf(text);
  SetItemIndex(index);
  typed_ = index < 0 && Style == TStyle::csDropDown ? std::move(text) : std::string();
  Changed();
}

bool TComboBox::HandleKey(Word key, TShiftState, char32_t ch) {
  if (ch == 0) return MoveSelection(key);
  if (Style == TStyle::csDropDown && ch >= 32) {
    // Typing appends to what is shown: with "Ab" selected, typing 'c' leaves "Abc" as typed text
    // and no selection.
    std::string text = Text();
    text::AppendUtf8(text, ch);
    SetItemIndex(-1);
    typed_ = text;
    Changed();
    Fire(OnChange);
    return true;
  }
  return false;
}

void TComboBox::UserSelect(int index) {
  SetItemIndex(index);
  typed_.clear();
  Fire(OnSelect);
  Fire(OnChange);
}

bool TListBox::HandleKey(Word key, TShiftState, char32_t ch) {
  if (ch == 0) return MoveSelection(key);
  if (ch < 32) return false;
  // First-character search, starting after the selected item.
  const int count = Items().Count();
  // The search wraps from the item after the selection: with 3 items and index 1 it checks 2, 0,
  // then 1; with no selection it starts at 0. The key is consumed whether or not anything matched,
  // and case is ignored for ASCII only.
  for (int step = 1; step <= count; ++step) {
    const int i = (ItemIndex() + step + count) % count;
    const std::u32string item = DecodeUtf8(Items()[i]);
    if (!item.empty() && ToUpperAscii(item[0]) == ToUpperAscii(ch)) {
      if (i != ItemIndex()) UserSelect(i);
      return true;
    }
  }
  return true;
}

void TListBox::UserSelect(int index) {
  SetItemIndex(index);
  Fire(OnClick);
}

// ---- TStringGrid -------------------------------------------------------------

TStringGrid::TStringGrid(TComponent* owner) : TControl(owner) {
  // Cells start at 5 by 5, stored row-major, with every column at DefaultColWidth.
  cells_.assign(static_cast<size_t>(rowCount_), std::vector<std::string>(static_cast<size_t>(colCount_)));
  colWidths_.assign(static_cast<size_t>(colCount_), DefaultColWidth);
}

void TStringGrid::SetColCount(int count) {
  colCount_ = std::max(1, count);
  for (auto& row : cells_) row.resize(static_cast<size_t>(colCount_));
  colWidths_.resize(static_cast<size_t>(colCount_), DefaultColWidth);
  col_ = std::min(col_, colCount_ - 1);
  Changed();
}

void TStringGrid::SetRowCount(int count) {
  rowCount_ = std::max(1, count);
  cells_.resize(static_cast<size_t>(rowCount_), std::vector<std::string>(static_cast<size_t>(colCount_)));
  // The row is clamped into the new range but kept off fixed rows when possible: with FixedRows 1
  // and 3 rows, row 4 becomes 2; with one row it becomes 0.
  row_ = std::clamp(row_, std::min(FixedRows, rowCount_ - 1), rowCount_ - 1);
  Changed();
}

const std::string& TStringGrid::Cells(int col, int row) const {
  return cells_.at(static_cast<size_t>(row)).at(static_cast<size_t>(col));
}

void TStringGrid::SetCells(int col, int row, std::string text) {
  cells_.at(static_cast<size_t>(row)).at(static_cast<size_t>(col)) = std::move(text);
  Changed();
}

int TStringGrid::ColWidths(int col) const { return colWidths_.at(static_cast<size_t>(col)); }

void TStringGrid::SetColWidths(int col, int width) {
  colWidths_.at(static_cast<size_t>(col)) = width;
  Changed();
}

void TStringGrid::SetRow(int row) {
  // Unlike SelectCell, this accepts fixed rows, asks no handler and fires no event.
  if (row < 0 || row >= rowCount_) throw std::out_of_range("TStringGrid: linha inválida");
  row_ = row;
  Changed();
}

void TStringGrid::SelectCell(int col, int row) {
  // Fixed rows and positions outside the grid are ignored silently; OnSelectCell may then veto
  // with CanSelect.
  if (row < FixedRows || row >= rowCount_ || col < 0 || col >= colCount_) return;
  bool canSelect = true;
  if (OnSelectCell) OnSelectCell(this, col, row, canSelect);
  if (!canSelect) return;
  row_ = row;
  col_ = col;
  Changed();
  Fire(OnClick);
}

bool TStringGrid::HandleKey(Word key, TShiftState, char32_t ch) {
  // Arrow keys are consumed even when SelectCell refuses the move.
  if (ch != 0) return false;
  switch (key) {
    case vkUp: SelectCell(col_, row_ - 1); return true;
    case vkDown: SelectCell(col_, row_ + 1); return true;
    case vkLeft: SelectCell(col_ - 1, row_); return true;
    case vkRight: SelectCell(col_ + 1, row_); return true;
    default: return false;
  }
}

std::string TStringGrid::ValueText() const {
  std::string text;
  for (int c = 0; c < colCount_; ++c) text += (c ? "\t" : "") + Cells(c, row_);
  return text;
}

// ---- TImage, TProgressBar ----------------------------------------------------

void TImage::SetPicture(Bitmap picture) {
  picture_ = std::move(picture);
  Changed();
}

void TProgressBar::SetMin(int v) { min_ = v; SetPosition(position_); Changed(); }
void TProgressBar::SetMax(int v) { max_ = v; SetPosition(position_); Changed(); }

void TProgressBar::SetPosition(int v) {
  // A maximum below the minimum pins the position to the minimum: with Min 10 and Max 5 every
  // value becomes 10.
  v = std::clamp(v, min_, std::max(min_, max_));
  if (v == position_) return;
  position_ = v;
  Changed();
}

// ---- TPageControl ------------------------------------------------------------

int TPageControl::PageCount() const {
  return static_cast<int>(std::count_if(Controls().begin(), Controls().end(), [](TControl* c) {
    return dynamic_cast<TTabSheet*>(c) != nullptr;
  }));
}

TTabSheet* TPageControl::Pages(int index) const {
  int i = 0;
  for (TControl* c : Controls())
    if (auto* sheet = dynamic_cast<TTabSheet*>(c)) {
      // Only TTabSheet children count, in child order; an out-of-range index, negative included,
      // gives nullptr.
      if (i++ == index) return sheet;
    }
  return nullptr;
}

int TPageControl::ActivePageIndex() const {
  for (int i = 0; i < PageCount(); ++i)
    if (Pages(i) == active_) return i;
  return -1;
}

void TPageControl::SetActivePage(TTabSheet* page) {
  // Only sheets parented here are accepted; nullptr clears the active page.
  if (page && page->Parent() != this) throw std::logic_error("TPageControl: página de outro controle");
  if (page == active_) return;
  active_ = page;
  if (TForm* form = Form()) {
    // A focused control on the page just hidden no longer shows, so focus is dropped.
    if (TControl* focused = form->ActiveControl(); focused && !focused->Showing()) form->SetActiveControl(nullptr);
  }
  Changed();
}

void TPageControl::SetActivePageIndex(int index) { SetActivePage(Pages(index)); }

void TPageControl::UserSelectPage(int index) {
  TTabSheet* page = Pages(index);
  // Invalid indexes, the current page and hidden tabs are ignored before OnChanging is asked.
  if (!page || page == active_ || !page->TabVisible) return;
  bool allow = true;
  if (OnChanging) OnChanging(this, allow);
  if (!allow) return;
  SetActivePage(page);
  Fire(OnChange);
}

bool TPageControl::HandleKey(Word key, TShiftState, char32_t ch) {
  if (ch != 0 || (key != vkLeft && key != vkRight)) return false;
  const int step = key == vkLeft ? -1 : 1;
  // Walks to the nearest page with a visible tab, without wrapping; the arrow is consumed even
  // when none is found.
  for (int i = ActivePageIndex() + step; i >= 0 && i < PageCount(); i += step) {
    if (Pages(i)->TabVisible) {
      UserSelectPage(i);
      break;
    }
  }
  return true;
}

std::string TPageControl::ValueText() const { return active_ ? active_->Caption() : std::string(); }

bool TPageControl::ShowsChild(const TControl& child) const {
  return !dynamic_cast<const TTabSheet*>(&child) || &child == active_;
}

// ---- TDateTimePicker, TSpinEdit ----------------------------------------------

void TDateTimePicker::SetDateTime(double value) {
  if (value == value_) return;
  value_ = value;
  Changed();
  Fire(OnChange);
}

std::string TDateTimePicker::ValueText() const {
  char text[64];
  if (Kind == TKind::dtkTime) {
    double fraction = value_ - std::floor(value_);
    // E.g. 0.5 gives 43200000 ms, shown as 12:00:00; the modulo turns a fraction rounding up to a
    // whole day into 00:00:00.
    long long ms = std::llround(fraction * 86400000.0) % 86400000;
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60);
    return text;
  }
  // Days since 1899-12-30 to a civil date (proleptic Gregorian).
  const long long z = static_cast<long long>(std::floor(value_)) - 25569 + 719468;  // 1970-03-01 base
  // The adjustment for negative z makes the division round down. Worked example: value 0 gives z
  // 693899, era 4, doe 109511, yoe 299, doy 304, mp 9, so 30/12/1899.
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  const long long day = doy - (153 * mp + 2) / 5 + 1;
  const long long month = mp < 10 ? mp + 3 : mp - 9;
  const long long year = yoe + era * 400 + (month <= 2);
  std::snprintf(text, sizeof text, "%02lld/%02lld/%04lld", day, month, year);
  return text;
}

bool TDateTimePicker::HandleKey(Word key, TShiftState, char32_t ch) {
  if (ch != 0 || (key != vkUp && key != vkDown)) return false;
  // A date moves by one day, a time by one minute; only the time of day is shown, so crossing
  // midnight changes the hidden date.
  const double step = Kind == TKind::dtkDate ? 1.0 : 1.0 / 1440;
  SetDateTime(value_ + (key == vkUp ? step : -step));
  return true;
}

void TSpinEdit::SetValue(int value) {
  // Equal limits mean no limits, so the default 0 and 0 leaves any value unclamped.
  if (MinValue != MaxValue) value = std::clamp(value, MinValue, MaxValue);
  if (value == value_) return;
  value_ = value;
  Changed();
  Fire(OnChange);
}

bool TSpinEdit::HandleKey(Word key, TShiftState, char32_t ch) {
  if (ch == 0 && (key == vkUp || key == vkDown)) {
    SetValue(value_ + (key == vkUp ? Increment : -Increment));
    return true;
  }
  if (IsAsciiDigit(ch)) {
    // Digits append on the right: 12 then '3' gives 123; a result above 1000000000 leaves the
    // value as it was.
    const long long next = static_cast<long long>(value_) * 10 + (ch - '0');
    SetValue(next > 1000000000 ? value_ : static_cast<int>(next));
    return true;
  }
  if (ch == 8) {
    // Backspace drops the last digit by integer division: 123 becomes 12.
    SetValue(value_ / 10);
    return true;
  }
  return false;
}

}  // namespace norvex::ui
