#pragma once
// The standard controls of the form model.
#include <string>
#include <vector>

#include "platform/qrcode/bitmap.h"
#include "platform/ui/component.h"
#include "platform/ui/strings.h"

namespace norvex::ui {

class TLabel : public TControl {
 public:
  using TControl::TControl;
  TAlignment Alignment = TAlignment::taLeftJustify;
  bool WordWrap = false;
  bool Transparent = true;
};

class TPanel : public TControl {
 public:
  using TControl::TControl;
  TAlignment Alignment = TAlignment::taCenter;
};

class TGroupBox : public TControl {
 public:
  using TControl::TControl;
};

class TSplitter : public TControl {
 public:
  using TControl::TControl;
  int MinSize = 30;
};

// Single-line edit. EditMask: '0' a digit, 'L' a letter, 'A' a letter or
// digit, '*' any character; everything else is a literal the edit writes by
// itself while typing. Text keeps the literals.
class TEdit : public TControl {
 public:
  explicit TEdit(TComponent* owner);
  const std::string& Text() const { return text_; }
  // Replaces the text, puts the caret at the end and fires OnChange.
  void SetText(std::string text);
  int SelStart() const { return selStart_; }  // caret, in characters
  void SetSelStart(int position);
  char PasswordChar = 0;
  bool ReadOnly = false;
  int MaxLength = 0;  // characters; 0: no limit
  std::string EditMask;
  bool AutoSelect = true;
  // The text as shown (password characters instead of the text).
  std::string DisplayText() const;
  void SelectAll() { selectAll_ = true; }

  TNotifyEvent OnChange;

  bool AcceptsFocus() const override { return true; }
  std::string ValueText() const override { return text_; }
  bool HandleKey(Word key, TShiftState shift, char32_t ch) override;

 private:
  void Edit(std::string text, int caret);
  bool InsertChar(char32_t ch);
  std::string text_;
  int selStart_ = 0;
  bool selectAll_ = false;
};

class TMemo : public TControl {
 public:
  explicit TMemo(TComponent* owner);
  TStrings& Lines() { return lines_; }
  const TStrings& Lines() const { return lines_; }
  bool ReadOnly = false;
  bool WordWrap = true;
  TNotifyEvent OnChange;
  bool AcceptsFocus() const override { return true; }
  std::string ValueText() const override { return lines_.Text(); }
  bool HandleKey(Word key, TShiftState shift, char32_t ch) override;

 private:
  TStrings lines_;
};

class TButton : public TControl {
 public:
  using TControl::TControl;
  TModalResult ModalResult = mrNone;
  bool Default = false;  // Enter on the form clicks it
  bool Cancel = false;   // ESC on the form clicks it
  void Click() override;
  bool AcceptsFocus() const override { return true; }
  bool HandleKey(Word key, TShiftState shift, char32_t ch) override;
};

class TBitBtn : public TButton {
 public:
  using TButton::TButton;
};

class TSpeedButton : public TButton {
 public:
  using TButton::TButton;
  bool Flat = false;
  bool AcceptsFocus() const override { return false; }
};

class TCheckBox : public TControl {
 public:
  using TControl::TControl;
  bool Checked() const { return checked_; }
  // Fires OnClick when the value changes, as the VCL does.
  void SetChecked(bool checked);
  void Click() override { SetChecked(!checked_); }
  bool AcceptsFocus() const override { return true; }
  std::string ValueText() const override { return checked_ ? "1" : "0"; }
  bool HandleKey(Word key, TShiftState shift, char32_t ch) override;

 private:
  bool checked_ = false;
};

// Base of the controls that hold a list of items with one selected.
class TItemsControl : public TControl {
 public:
  explicit TItemsControl(TComponent* owner);
  TStrings& Items() { return items_; }
  const TStrings& Items() const { return items_; }
  int ItemIndex() const { return itemIndex_; }
  // -1 (or out of range) selects nothing. Programmatic changes fire no event.
  void SetItemIndex(int index);
  std::string ValueText() const override;
  bool AcceptsFocus() const override { return true; }

  // A selection made by the operator: sets the index and fires the event.
  virtual void UserSelect(int index) = 0;

 protected:
  bool MoveSelection(Word key);

 private:
  TStrings items_;
  int itemIndex_ = -1;
};

class TRadioGroup : public TItemsControl {
 public:
  using TItemsControl::TItemsControl;
  int Columns = 1;
  bool HandleKey(Word key, TShiftState shift, char32_t ch) override;
  void UserSelect(int index) override;
};

class TComboBox : public TItemsControl {
 public:
  using TItemsControl::TItemsControl;
  enum class TStyle { csDropDown, csDropDownList };
  TStyle Style = TStyle::csDropDownList;
  // Text: the selected item, or the typed text of a csDropDown combo.
  std::string Text() const;
  void SetText(std::string text);
  TNotifyEvent OnChange;
  TNotifyEvent OnSelect;
  bool HandleKey(Word key, TShiftState shift, char32_t ch) override;
  void UserSelect(int index) override;
  std::string ValueText() const override { return Text(); }

 private:
  std::string typed_;
};

class TListBox : public TItemsControl {
 public:
  using TItemsControl::TItemsControl;
  int ItemHeight = 0;
  // Arrow keys, Home/End and the first-character search change the
  // selection and fire OnClick, as the VCL list box does.
  bool HandleKey(Word key, TShiftState shift, char32_t ch) override;
  void UserSelect(int index) override;
};

class TStringGrid : public TControl {
 public:
  explicit TStringGrid(TComponent* owner);
  int ColCount() const { return colCount_; }
  int RowCount() const { return rowCount_; }
  void SetColCount(int count);
  void SetRowCount(int count);
  int FixedRows = 1;
  int FixedCols = 0;
  const std::string& Cells(int col, int row) const;
  void SetCells(int col, int row, std::string text);
  int ColWidths(int col) const;
  void SetColWidths(int col, int width);
  int DefaultColWidth = 64;
  int Row() const { return row_; }
  int Col() const { return col_; }
  // Operator selection: asks OnSelectCell, then moves and fires OnClick.
  void SelectCell(int col, int row);
  void SetRow(int row);
  std::function<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)> OnSelectCell;
  bool AcceptsFocus() const override { return true; }
  bool HandleKey(Word key, TShiftState shift, char32_t ch) override;
  std::string ValueText() const override;

 private:
  int colCount_ = 5, rowCount_ = 5;
  std::vector<std::vector<std::string>> cells_;  // [row][col]
  std::vector<int> colWidths_;
  int row_ = 1, col_ = 0;
};

class TImage : public TControl {
 public:
  using TControl::TControl;
  const Bitmap& Picture() const { return picture_; }
  void SetPicture(Bitmap picture);
  bool Stretch = false;
  bool Proportional = false;
  bool Center = false;

 private:
  Bitmap picture_;
};

class TProgressBar : public TControl {
 public:
  using TControl::TControl;
  int Min() const { return min_; }
  int Max() const { return max_; }
  int Position() const { return position_; }
  void SetMin(int v);
  void SetMax(int v);
  void SetPosition(int v);  // clamped to Min..Max
  std::string ValueText() const override { return std::to_string(position_); }

 private:
  int min_ = 0, max_ = 100, position_ = 0;
};

class TTabSheet : public TControl {
 public:
  using TControl::TControl;
  bool TabVisible = true;
};

class TPageControl : public TControl {
 public:
  using TControl::TControl;
  int PageCount() const;
  TTabSheet* Pages(int index) const;
  TTabSheet* ActivePage() const { return active_; }
  int ActivePageIndex() const;
  // Programmatic changes fire no event (as in the VCL).
  void SetActivePage(TTabSheet* page);
  void SetActivePageIndex(int index);
  // Operator change: OnChanging may refuse, then OnChange.
  void UserSelectPage(int index);
  TNotifyEvent OnChange;
  std::function<void(TObject* Sender, bool& AllowChange)> OnChanging;
  bool AcceptsFocus() const override { return true; }
  bool HandleKey(Word key, TShiftState shift, char32_t ch) override;
  std::string ValueText() const override;

 protected:
  bool ShowsChild(const TControl& child) const override;

 private:
  TTabSheet* active_ = nullptr;
};

// A date or time field holding a TDateTime (days since 1899-12-30).
class TDateTimePicker : public TControl {
 public:
  using TControl::TControl;
  enum class TKind { dtkDate, dtkTime };
  TKind Kind = TKind::dtkDate;
  double DateTime() const { return value_; }
  void SetDateTime(double value);  // fires OnChange when it changes
  TNotifyEvent OnChange;
  bool AcceptsFocus() const override { return true; }
  // "dd/mm/yyyy" or "hh:nn:ss".
  std::string ValueText() const override;
  bool HandleKey(Word key, TShiftState shift, char32_t ch) override;

 private:
  double value_ = 0;
};

class TSpinEdit : public TControl {
 public:
  using TControl::TControl;
  int MinValue = 0;  // MinValue == MaxValue: no limits
  int MaxValue = 0;
  int Increment = 1;
  int Value() const { return value_; }
  void SetValue(int value);  // limited; fires OnChange when it changes
  TNotifyEvent OnChange;
  bool AcceptsFocus() const override { return true; }
  std::string ValueText() const override { return std::to_string(value_); }
  bool HandleKey(Word key, TShiftState shift, char32_t ch) override;

 private:
  int value_ = 0;
};

}  // namespace norvex::ui
