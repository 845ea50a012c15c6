/*
 * Turns a form into the lines of a terminal screen. Layout walks the controls depth-first
 * (Children sorts them and dispatches to Control, which hands each type to its own drawing
 * method), and every drawing method ends in Emit. Emit renders the content on the current surface
 * colour and appends a Line tagged with the picture and list being drawn. While walking, the
 * methods share several pieces of state: surfaces_ is pushed and popped by Panel, list_ is set
 * while Items or Grid emit, focusLine_ is set by MarkFocus before the focused control's first
 * line, and pictureColumns_ and prefixes_ are filled as they go. Fit then cuts the finished lines
 * to the screen height. Run moves the lines out, so each Layout is run once.
 */
#include "platform/ui/terminal_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numeric>
#include <set>

#include "platform/text/utf8.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace norvex::ui {

namespace {

constexpr const char* kReset = "\x1b[0m";
constexpr int kQuietZone = 4;  // white modules around a picture
constexpr TColor kTitleColor = RGB(0, 84, 166);

// Builds a 24-bit colour SGR sequence; layer 38 sets the foreground and 48 the background, so
// channels 0, 84, 166 as background give ESC[48;2;0;84;166m.
std::string Sgr(int layer, TColor c) {
  const TColor rgb = ColorToRGB(c);
  char s[32];
  std::snprintf(s, sizeof s, "\x1b[%d;2;%d;%d;%dm", layer, GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
  return s;
}
std::string Fg(TColor c) { return Sgr(38, c); }
std::string Bg(TColor c) { return Sgr(48, c); }

// WCAG relative luminance: each sRGB channel is linearised, then weighted by how bright it looks.
double Luminance(TColor c) {
  const TColor rgb = ColorToRGB(c);
  const auto channel = [](int v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(GetRValue(rgb)) + 0.7152 * channel(GetGValue(rgb)) + 0.0722 * channel(GetBValue(rgb));
}

// WCAG contrast ratio, from 1 for equal colours up to 21 for black on white; the order of the
// arguments does not matter.
double Contrast(TColor a, TColor b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Black or white, whichever reads better on `background`.
TColor TextOn(TColor background) {
  // On a tie black wins.
  return Contrast(clBlack, background) >= Contrast(clWhite, background) ? clBlack : clWhite;
}

// The control's own text colour when it reads on `background`, else the one that does.
TColor TextColour(TColor font, TColor background) {
  // 4.5 is the WCAG minimum ratio for normal text; a default font colour always gives way to black
  // or white.
  return font != clDefault && Contrast(font, background) >= 4.5 ? font : TextOn(background);
}

// Counts code points, not screen cells, so a character drawn two cells wide still counts as one.
size_t Width(const std::string& text) {
  size_t n = 0;
  for (size_t pos = 0; pos < text.size();) {
    text::NextCodePoint(text, pos);
    ++n;
  }
  return n;
}

// At most `width` characters of `text`.
std::string Clip(const std::string& text, size_t width) {
  // Stops on a code point boundary, so a multi-byte character is never cut in half; width 0 gives
  // an empty string.
  size_t pos = 0, n = 0;
  while (pos < text.size() && n < width) {
    text::NextCodePoint(text, pos);
    ++n;
  }
  return text.substr(0, pos);
}

std::string Pad(const std::string& text, size_t width, TAlignment align = TAlignment::taLeftJustify) {
  const std::string clipped = Clip(text, width);
  // Cannot underflow, because Clip already limited the text to `width`.
  const size_t space = width - Width(clipped);
  // Example: "ab" centred in 5 has space 3, so 1 blank goes to the left and 2 to the right.
  size_t left = align == TAlignment::taCenter ? space / 2 : align == TAlignment::taRightJustify ? space : 0;
  return std::string(left, ' ') + clipped + std::string(space - left, ' ');
}

// Pieces of `width` characters (the last one shorter), no character lost.
std::vector<std::string> Chunks(const std::string& text, size_t width) {
  std::vector<std::string> out;
  for (size_t pos = 0; pos < text.size();) {
    // The piece's byte length moves pos on, so multi-byte characters stay whole across pieces.
    const std::string piece = Clip(text.substr(pos), width);
    out.push_back(piece);
    pos += piece.size();
  }
  // Empty text still gives one (empty) piece, so the caller emits one line.
  if (out.empty()) out.emplace_back();
  return out;
}

// Breaks on \r, \n or \r\n. A break at the end gives a final empty line: "a\r\nb" gives "a","b"
// and "a\n" gives "a","".
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    size_t end = text.find_first_of("\r\n", start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return lines;
}

// Word wrap to `width` characters.
std::vector<std::string> Wrap(const std::string& text, size_t width) {
  std::vector<std::string> out;
  for (const std::string& line : SplitLines(text)) {
    std::string rest = line;
    while (Width(rest) > width) {
      std::string head = Clip(rest, width);
      const size_t blank = head.rfind(' ');
      // Breaks at the last blank in the head unless that blank is at position 0; with no usable
      // blank the word is cut at the width. Example: "ab cd" at width 3 gives "ab" and "cd".
      if (blank != std::string::npos && blank > 0) head = head.substr(0, blank);
      out.push_back(head);
      rest = rest.substr(head.size());
      // Only one blank is dropped after the break; further blanks start the next line.
      if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
    }
    out.push_back(rest);
  }
  return out;
}

// A lone '&' before a character is dropped and "&&" keeps one '&': "&Save" gives "Save", "A&&B"
// gives "A&B", and a trailing '&' is kept.
std::string WithoutAccelerator(const std::string& caption) {
  std::string out;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size() && caption[i + 1] != '&') continue;
    out += caption[i];
  }
  return out;
}

// The picture with one pixel per module: its white border cut off and each
// square of `module` pixels (the largest size all runs of ink and paper are
// a multiple of) reduced to one pixel. Empty when there is no ink.
Bitmap ToModules(const Bitmap& picture) {
  // A pixel is ink when its value is below 128.
  const auto dark = [&](int x, int y) { return picture.At(x, y) < 128; };
  int left = picture.Width, top = picture.Height, right = -1, bottom = -1;
  for (int y = 0; y < picture.Height; ++y)
    for (int x = 0; x < picture.Width; ++x)
      if (dark(x, y)) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  if (right < 0) return {};
  // Starts at 0 because gcd(0, run) is run. Example: runs of 6, 3 and 9 pixels give a module of 3.
  int module = 0;
  for (int y = top; y <= bottom; ++y)
    for (int x = left, run = 1; x <= right; ++x, ++run)
      if (x == right || dark(x, y) != dark(x + 1, y)) module = std::gcd(module, run), run = 0;
  for (int x = left; x <= right; ++x)
    for (int y = top, run = 1; y <= bottom; ++y, ++run)
      if (y == bottom || dark(x, y) != dark(x, y + 1)) module = std::gcd(module, run), run = 0;
  // The box sides are sums of runs, so they divide exactly by module.
  Bitmap modules((right - left + 1) / module, (bottom - top + 1) / module);
  for (int y = 0; y < modules.Height; ++y)
    for (int x = 0; x < modules.Width; ++x) modules.Set(x, y, picture.At(left + x * module, top + y * module));
  return modules;
}

// A screen line, the picture it belongs to (-1: none) and the list or grid
// whose rows it shows (none: null).
struct Line {
  std::string Text;
  int Picture = -1;
  const TControl* List = nullptr;
};

class Layout {
 public:
  // Narrower screens are laid out as 20 columns. surfaces_ starts with the form colour (clBtnFace
  // when default), so Surface() always has a colour to return.
  Layout(TForm& form, int columns)
      : form_(form),
        width_(static_cast<size_t>(std::max(columns, 20))),
        surfaces_{form.Color() == clDefault ? clBtnFace : form.Color()} {}

  std::vector<std::string> Run(int rows) {
    // Realign first so that the Top and Left values used for sorting and label pairing are
    // current.
    form_.Realign();
    const std::string title = " " + WithoutAccelerator(form_.Caption()) + " ";
    Emit(Bg(kTitleColor) + Fg(clWhite) + "\x1b[1m" + Pad(title, width_));
    Children(form_);
    Emit("");
    // Fit depends on this order: the title is the first line, the key help the last, and the blank
    // line sits just before the help.
    Emit(Clip("Tab/setas: mover  Enter: confirmar  ESC: sair/cancelar", width_));
    Fit(static_cast<size_t>(std::max(rows, 0)));
    std::vector<std::string> screen;
    for (Line& line : lines_) screen.push_back(std::move(line.Text));
    return screen;
  }

 private:
  // Drops what does not fit in `rows` (0: no limit), in this order: the
  // pictures (each replaced by one line saying how large the window must be;
  // one wider than the screen always is), the blank line above the key help,
  // the rows of the focused list away from its chosen row, then the body
  // lines farthest from the focus.
  void Fit(size_t rows) {
    // The full height before any cut; the fallback message asks for this many rows.
    const size_t needed = lines_.size();
    // Once one picture has been replaced, the lines may fit, and later pictures are then kept
    // unless they are wider than the screen.
    const auto tooLarge = [&](size_t p) { return pictureColumns_[p] > width_ || (rows > 0 && lines_.size() > rows); };
    for (size_t p = 0; p < pictureColumns_.size(); ++p) {
      if (!tooLarge(p)) continue;
      const auto first = std::find_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.Picture == int(p); });
      const auto last = std::find_if(first, lines_.end(), [&](const Line& l) { return l.Picture != int(p); });
      if (focusLine_ >= size_t(last - lines_.begin())) focusLine_ -= size_t(last - first) - 1;
      *first = {FallbackLine(pictureColumns_[p], needed), -1};
      lines_.erase(first + 1, last);
    }
    // With no row limit, only the pictures wider than the screen are replaced.
    if (rows == 0) return;
    // Removes the blank line above the key help.
    if (lines_.size() > rows && lines_.size() >= 2) lines_.erase(lines_.end() - 2);
    if (lines_.size() > rows && focusLine_ < lines_.size() && lines_[focusLine_].List) ScrollList(rows);
    if (lines_.size() > rows && rows >= 2) {
      // Title and key help stay; the body scrolls to keep the focus in view.
      const size_t body = lines_.size() - 2, room = rows - 2;
      const size_t focus = focusLine_ > 0 ? focusLine_ - 1 : 0;
      const size_t start = focus >= room ? std::min(focus - room + 1, body - room) : 0;
      // The tail is erased first so that the head offsets stay valid for the second erase.
      lines_.erase(lines_.begin() + static_cast<long>(1 + start + room), lines_.end() - 1);
      lines_.erase(lines_.begin() + 1, lines_.begin() + static_cast<long>(1 + start));
    }
    // Only reached with fewer than 2 rows, where the title/help split cannot apply.
    if (lines_.size() > rows) lines_.resize(rows);
    const Line blank{Base(surfaces_.front()) + std::string(width_, ' ') + kReset, -1};
    // Short screens are padded with blank lines in the base colour, inserted above the key help so
    // that it stays on the bottom row.
    lines_.insert(lines_.end() - (lines_.size() >= 2 ? 1 : 0), rows - lines_.size(), blank);
  }

  // Shows only as many rows of the focused list as the screen has room for,
  // the chosen one among them.
  void ScrollList(size_t rows) {
    const TControl* list = lines_[focusLine_].List;
    // Finds the contiguous lines tagged with the same list. The list caption and grid header rows
    // carry no list tag, so they stay.
    size_t first = focusLine_, end = focusLine_;
    while (first > 0 && lines_[first - 1].List == list) --first;
    while (end < lines_.size() && lines_[end].List == list) ++end;
    const size_t excess = lines_.size() - rows;
    // At least the chosen row is kept even when the whole list cannot fit.
    const size_t keep = end - first > excess ? end - first - excess : 1;
    const size_t start = focusLine_ + 1 >= first + keep ? focusLine_ + 1 - keep : first;
    lines_.erase(lines_.begin() + static_cast<long>(start + keep), lines_.begin() + static_cast<long>(end));
    lines_.erase(lines_.begin() + static_cast<long>(first), lines_.begin() + static_cast<long>(start));
    // Everything erased above the focus moves it up.
    focusLine_ -= start - first;
  }

  std::string FallbackLine(size_t columns, size_t rows) {
    // The width asked for is never less than the current width; `rows` is the full layout height.
    const std::string text = "Aumente a janela para " + std::to_string(std::max(columns, width_)) + "x" +
                             std::to_string(rows) + " para ver o QR Code";
    return Render(Bg(clWhite) + Fg(clBlack) + "\x1b[1m" + Pad(text, width_, TAlignment::taCenter));
  }

  TColor Surface() const { return surfaces_.back(); }
  static std::string Base(TColor surface) { return Bg(surface) + Fg(TextOn(surface)); }

  bool Focused(TControl& c) { return form_.ActiveControl() == &c; }

  // `content` on the current surface: every reset returns to it and the line
  // is filled to the full width.
  std::string Render(std::string content) {
    const std::string base = Base(Surface());
    // A line that is too wide is clipped as plain text, so it loses its colour sequences.
    if (Width(StripAnsi(content)) > width_) content = Clip(StripAnsi(content), width_);
    const size_t fill = width_ - Width(StripAnsi(content));
    std::string line = base;
    // After each reset the surface colours are set again, so a styled span never leaves the
    // terminal's own background in the line.
    for (size_t pos = 0;;) {
      const size_t reset = content.find(kReset, pos);
      line += content.substr(pos, reset == std::string::npos ? std::string::npos : reset - pos);
      if (reset == std::string::npos) break;
      line += kReset + base;
      pos = reset + std::string(kReset).size();
    }
    // Pads with blanks to the full width, e.g. 18 blanks after a 2-character content on a
    // 20-column screen.
    return line + kReset + base + std::string(fill, ' ') + kReset;
  }

  // Each line records the list being drawn, which ScrollList uses to find a list's rows.
  void Emit(const std::string& content, int picture = -1) { lines_.push_back({Render(content), picture, list_}); }

  void MarkFocus(TControl& c) {
    // Records the index the next emitted line will take.
    if (Focused(c)) focusLine_ = lines_.size();
  }

  std::string Styled(TControl& c, const std::string& text) {
    std::string style = Fg(TextColour(c.Font().Color, Surface()));
    if (c.Font().Bold) style += "\x1b[1m";
    // Dim (SGR 2) marks a control disabled by itself or by a parent.
    if (!c.EnabledInChain()) style += "\x1b[2m";
    return style + text + kReset;
  }

  std::string ButtonText(TControl& c) {
    std::string text = "[ " + WithoutAccelerator(c.Caption()) + " ]";
    // Disabled wins over focused: a disabled focused button is shown dim, not in reverse video.
    if (!c.EnabledInChain()) return "\x1b[2m" + text + kReset;
    if (Focused(c)) return "\x1b[7m" + text + kReset;
    return "\x1b[1m" + text + kReset;
  }

  void Children(TControl& parent) {
    std::vector<TControl*> children;
    // Only showing controls take part, both in label pairing and in the layout.
    for (TControl* c : parent.Controls())
      if (c->Showing()) children.push_back(c);
    // Reading order: by Top, then by Left; stable_sort keeps the control order for equal
    // positions.
    std::stable_sort(children.begin(), children.end(), [](TControl* a, TControl* b) {
      return a->Top() != b->Top() ? a->Top() < b->Top() : a->Left() < b->Left();
    });
    // A label right above (or just left of) a field becomes the field's prefix.
    std::set<TControl*> usedLabels;
    // Each field takes the first unused, non-empty label in reading order that lies within 0..30
    // above it (left edges within 12) or just before it (tops within 8, a gap of at most 16 after
    // the label).
    for (TControl* field : children) {
      if (!IsField(*field)) continue;
      for (TControl* c : children) {
        if (!dynamic_cast<TLabel*>(c) || usedLabels.count(c) || c->Caption().empty()) continue;
        const bool above = std::abs(c->Left() - field->Left()) <= 12 && field->Top() - c->Top() >= 0 &&
                           field->Top() - c->Top() <= 30;
        const bool before = std::abs(c->Top() - field->Top()) <= 8 && c->Left() < field->Left() &&
                            field->Left() - (c->Left() + c->Width()) <= 16;
        if (above || before) {
          usedLabels.insert(c);
          prefixes_[field] = c->Caption();
          break;
        }
      }
    }
    for (size_t i = 0; i < children.size(); ++i) {
      // Labels that became prefixes are not drawn on their own.
      if (usedLabels.count(children[i])) continue;
      if (dynamic_cast<TButton*>(children[i])) {
        // The next index is the one after the row, and the loop's ++i lands on it.
        i = ButtonRow(children, i) - 1;
        continue;
      }
      Control(*children[i]);
    }
  }

  // Buttons on the same row share lines (as many as the width needs); returns
  // the index after the row.
  size_t ButtonRow(const std::vector<TControl*>& children, size_t first) {
    std::string row;
    size_t rowWidth = 0, j = first;
    // The row is the consecutive buttons whose Top is within 8 of the first button's Top.
    for (; j < children.size() && dynamic_cast<TButton*>(children[j]) &&
           std::abs(children[j]->Top() - children[first]->Top()) < 8;
         ++j) {
      // The 4 is for the "[ " and " ]" around the caption.
      const size_t width = Width(WithoutAccelerator(children[j]->Caption())) + 4;
      // Breaks to a new line only when the row already has a button, so one button wider than the
      // screen is still emitted and Render clips it.
      if (rowWidth > 0 && rowWidth + 2 + width > width_) {
        Emit(row);
        row.clear(), rowWidth = 0;
      }
      // Called after any line break, so the focus points to the line that will hold this button.
      MarkFocus(*children[j]);
      row += (row.empty() ? "" : "  ") + ButtonText(*children[j]);
      rowWidth += (rowWidth ? 2 : 0) + width;
    }
    Emit(row);
    return j;
  }

  void Control(TControl& c) {
    // Marks the control's first line; Items and Grid move it to the chosen row later.
    MarkFocus(c);
    if (auto* image = dynamic_cast<TImage*>(&c)) return Picture(image->Picture());
    if (auto* edit = dynamic_cast<TEdit*>(&c)) {
      // A read-only text (a Pix copy-and-paste code) is shown whole.
      if (edit->ReadOnly && edit->PasswordChar == 0 && Width(edit->Text()) > 40) return LongText(c, edit->Text());
      return Field(c, edit->DisplayText(), 40);
    }
    if (auto* spin = dynamic_cast<TSpinEdit*>(&c)) return Field(c, spin->ValueText(), 12);
    if (auto* date = dynamic_cast<TDateTimePicker*>(&c)) return Field(c, date->ValueText(), 12);
    if (auto* memo = dynamic_cast<TMemo*>(&c)) return Memo(*memo);
    if (auto* check = dynamic_cast<TCheckBox*>(&c)) {
      const std::string text = (check->Checked() ? "[x] " : "[ ] ") + WithoutAccelerator(c.Caption());
      return Emit(Focused(c) ? "\x1b[7m" + text + kReset : Styled(c, text));
    }
    if (auto* radio = dynamic_cast<TRadioGroup*>(&c)) return Items(*radio, "(o) ", "( ) ");
    if (auto* list = dynamic_cast<TListBox*>(&c)) return Items(*list, "> ", "  ");
    if (auto* combo = dynamic_cast<TComboBox*>(&c)) return Field(c, "< " + combo->Text() + " >", 30);
    if (auto* grid = dynamic_cast<TStringGrid*>(&c)) return Grid(*grid);
    if (auto* bar = dynamic_cast<TProgressBar*>(&c)) return Progress(*bar);
    if (auto* pages = dynamic_cast<TPageControl*>(&c)) return Pages(*pages);
    if (dynamic_cast<TSplitter*>(&c)) return;
    if (dynamic_cast<TLabel*>(&c)) {
      auto* label = static_cast<TLabel*>(&c);
      for (const std::string& line : Wrap(c.Caption(), width_))
        if (!line.empty() || label->WordWrap) Emit(Styled(c, line));
      return;
    }
    if (auto* panel = dynamic_cast<TPanel*>(&c)) return Panel(*panel);
    if (dynamic_cast<TGroupBox*>(&c)) {
      Emit("\x1b[1m-- " + Clip(c.Caption(), width_ - 4) + " --" + kReset);
      return Children(c);
    }
    if (!c.Caption().empty()) Emit(Styled(c, Clip(c.Caption(), width_)));
    Children(c);
  }

  // A panel's colour is the surface of its caption (the status areas of the
  // windows) and of its children.
  void Panel(TPanel& panel) {
    const bool coloured = panel.Color() != clDefault;
    // While it is pushed, Render and Styled draw the caption and every child on the panel colour.
    if (coloured) surfaces_.push_back(panel.Color());
    if (!panel.Caption().empty()) {
      const std::string style = Fg(TextColour(panel.Font().Color, Surface())) + "\x1b[1m";
      // Two columns are kept for one blank on each side of the caption.
      for (const std::string& line : Wrap(panel.Caption(), width_ - 2))
        Emit(style + " " + Pad(line, width_ - 2, panel.Alignment) + " ");
    }
    Children(panel);
    // Pops exactly what was pushed, so the form colour stays at the bottom of the stack.
    if (coloured) surfaces_.pop_back();
  }

  static bool IsField(TControl& c) {
    return dynamic_cast<TEdit*>(&c) || dynamic_cast<TSpinEdit*>(&c) || dynamic_cast<TDateTimePicker*>(&c) ||
           dynamic_cast<TComboBox*>(&c);
  }

  static std::string FieldStyle() { return Bg(clWindow) + Fg(clWindowText); }

  std::string Label(TControl& c) {
    const auto prefix = prefixes_.find(&c);
    // The label is cut to half the screen width and followed by ": ".
    return prefix == prefixes_.end() ? std::string() : Clip(prefix->second, width_ / 2) + ": ";
  }

  void Field(TControl& c, const std::string& value, size_t size) {
    const std::string label = Label(c);
    // The 2 is for the brackets, and the label is counted as at most width - 4, so the value keeps
    // at least 2 columns. Example: at 80 columns, "Nome: " (6) and size 40 give 40.
    const size_t inner = std::min(size, width_ - 2 - std::min(Width(label), width_ - 4));
    std::string style = FieldStyle();
    // Focus is shown as bold underline; otherwise a disabled field is dim.
    if (Focused(c)) style += "\x1b[4;1m";
    else if (!c.EnabledInChain()) style += "\x1b[2m";
    Emit(label + "[" + style + Pad(value, inner) + kReset + "]");
  }

  void LongText(TControl& c, const std::string& text) {
    const std::string label = Label(c);
    if (!label.empty()) Emit(label);
    // No brackets: the pieces fill the full width so the text stays whole.
    const std::string style = FieldStyle() + (Focused(c) ? "\x1b[1m" : "");
    for (const std::string& piece : Chunks(text, width_)) Emit(style + piece + kReset);
  }

  void Memo(TMemo& memo) {
    // Visible rows are one per 16 pixels of height, clamped to 2..8 (a height of 100 gives 6), and
    // the last lines are shown.
    const int shown = std::clamp(memo.Height() / 16, 2, 8);
    const int first = std::max(0, memo.Lines().Count() - shown);
    // The frame is at most 40 dashes wide.
    Emit("\x1b[2m+" + std::string(std::min<size_t>(width_ - 2, 40), '-') + "+" + kReset);
    for (int i = first; i < memo.Lines().Count(); ++i) Emit(" " + Clip(memo.Lines()[i], width_ - 1));
    Emit("\x1b[2m+" + std::string(std::min<size_t>(width_ - 2, 40), '-') + "+" + kReset);
  }

  void Items(TItemsControl& items, const char* mark, const char* blank) {
    if (!items.Caption().empty()) Emit(Styled(items, items.Caption()));
    for (int i = 0; i < items.Items().Count(); ++i) {
      const bool selected = i == items.ItemIndex();
      if (selected) MarkFocus(items);  // a long list scrolls to its chosen item
      // Set before each Emit so that only the item lines, not the caption, are tagged with the
      // list.
      list_ = &items;
      std::string text = std::string(selected ? mark : blank) + Clip(items.Items()[i], width_ - 3);
      if (selected && Focused(items)) text = "\x1b[7m" + text + kReset;
      else if (selected) text = "\x1b[1m" + text + kReset;
      Emit(text);
    }
    list_ = nullptr;
  }

  void Grid(TStringGrid& grid) {
    for (int r = 0; r < grid.RowCount(); ++r) {
      std::string row;
      for (int c = 0; c < grid.ColCount(); ++c)
        row += Pad(grid.Cells(c, r), static_cast<size_t>(std::max(4, grid.ColWidths(c) / 8))) + " ";
      row = Clip(row, width_);
      if (r == grid.Row()) MarkFocus(grid);
      // Fixed rows carry no list tag, so ScrollList never drops the header.
      list_ = r < grid.FixedRows ? nullptr : &grid;
      if (r < grid.FixedRows) row = "\x1b[1;4m" + row + kReset;
      else if (r == grid.Row()) row = (Focused(grid) ? "\x1b[7m" : "\x1b[1m") + row + kReset;
      Emit(row);
    }
    list_ = nullptr;
  }

  void Progress(TProgressBar& bar) {
    // 8 columns are kept for the brackets and the percentage.
    const size_t size = std::min<size_t>(40, width_ - 8);
    // At least 1, so Max equal to Min does not divide by zero. Example: 0..200 at 50 on a 40-cell
    // bar fills 10 cells and shows 25%.
    const int range = std::max(1, bar.Max() - bar.Min());
    const size_t filled = static_cast<size_t>((bar.Position() - bar.Min()) * static_cast<int>(size) / range);
    std::string text = "[";
    for (size_t i = 0; i < size; ++i) text += i < filled ? "#" : ".";
    Emit(text + "] " + std::to_string((bar.Position() - bar.Min()) * 100 / range) + "%");
  }

  void Pages(TPageControl& pages) {
    std::string tabs;
    for (int i = 0; i < pages.PageCount(); ++i) {
      TTabSheet* sheet = pages.Pages(i);
      // Hidden tabs are left out of the tab line.
      if (!sheet->TabVisible) continue;
      const std::string name = " " + WithoutAccelerator(sheet->Caption()) + " ";
      tabs += sheet == pages.ActivePage() ? (Focused(pages) ? "\x1b[7m" : "\x1b[1;4m") + name + kReset : name;
      tabs += "|";
    }
    Emit(tabs);
    // Only the active page's controls are laid out.
    if (pages.ActivePage()) Children(*pages.ActivePage());
  }

  // One column and half a line per module, centred, with the quiet zone
  // drawn here whatever border the picture has.
  void Picture(const Bitmap& picture) {
    if (picture.IsEmpty()) return;
    const Bitmap modules = ToModules(picture);
    if (modules.IsEmpty()) return;
    Bitmap framed(modules.Width + 2 * kQuietZone, modules.Height + 2 * kQuietZone);
    for (int y = 0; y < modules.Height; ++y)
      for (int x = 0; x < modules.Width; ++x) framed.Set(x + kQuietZone, y + kQuietZone, modules.At(x, y));
    // Never scaled down: a resampled QR code does not scan.
    const int id = static_cast<int>(pictureColumns_.size());
    const size_t columns = static_cast<size_t>(framed.Width);
    pictureColumns_.push_back(columns);
    // Centres the picture; one wider than the screen gets no indent, and Fit replaces it. Example:
    // 25 modules framed to 33 columns on 80 columns give an indent of 23.
    const std::string indent((width_ - std::min(columns, width_)) / 2, ' ');
    for (const std::string& line : HalfBlockLines(framed))
      Emit(indent + Bg(clWhite) + Fg(clBlack) + line + kReset, id);
  }

  TForm& form_;
  size_t width_;
  std::vector<TColor> surfaces_;  // the colour each nested panel draws on
  std::vector<Line> lines_;
  std::vector<size_t> pictureColumns_;  // the width each picture needs
  size_t focusLine_ = 0;
  const TControl* list_ = nullptr;  // the list or grid being laid out
  // The field each paired label belongs to, with that label's caption.
  std::map<TControl*, std::string> prefixes_;
};

}  // namespace

std::vector<std::string> LayoutFormForTerminal(TForm& form, int columns, int rows) {
  // A new Layout each call, so no state carries over between screens.
  return Layout(form, columns).Run(rows);
}

std::string StripAnsi(const std::string& line) {
  std::string out;
  for (size_t i = 0; i < line.size(); ++i) {
    // Only CSI sequences (ESC '[') are removed, up to and including their final byte in '@'..'~';
    // a lone ESC and other escapes are kept.
    if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
      i += 2;
      while (i < line.size() && !(line[i] >= '@' && line[i] <= '~')) ++i;
      continue;
    }
    out += line[i];
  }
  return out;
}

}  // namespace norvex::ui
