#include "platform/ui/terminal_layout.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "platform/text/utf8.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace norvex::ui {

namespace {

constexpr const char* kReset = "\x1b[0m";

std::string Fg(TColor c) {
  const TColor rgb = ColorToRGB(c);
  char s[32];
  std::snprintf(s, sizeof s, "\x1b[38;2;%d;%d;%dm", GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
  return s;
}

std::string Bg(TColor c) {
  const TColor rgb = ColorToRGB(c);
  char s[32];
  std::snprintf(s, sizeof s, "\x1b[48;2;%d;%d;%dm", GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
  return s;
}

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
  size_t pos = 0, n = 0;
  while (pos < text.size() && n < width) {
    text::NextCodePoint(text, pos);
    ++n;
  }
  return text.substr(0, pos);
}

std::string Pad(const std::string& text, size_t width, TAlignment align = TAlignment::taLeftJustify) {
  const std::string clipped = Clip(text, width);
  const size_t space = width - Width(clipped);
  size_t left = align == TAlignment::taCenter ? space / 2 : align == TAlignment::taRightJustify ? space : 0;
  return std::string(left, ' ') + clipped + std::string(space - left, ' ');
}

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
      if (blank != std::string::npos && blank > 0) head = head.substr(0, blank);
      out.push_back(head);
      rest = rest.substr(head.size());
      if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
    }
    out.push_back(rest);
  }
  return out;
}

std::string WithoutAccelerator(const std::string& caption) {
  std::string out;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size() && caption[i + 1] != '&') continue;
    out += caption[i];
  }
  return out;
}

class Layout {
 public:
  Layout(TForm& form, int columns) : form_(form), width_(static_cast<size_t>(std::max(columns, 20))) {}

  std::vector<std::string> Run() {
    form_.Realign();
    const std::string title = " " + WithoutAccelerator(form_.Caption()) + " ";
    lines_.push_back("\x1b[1;7m" + Pad(title, width_) + kReset);
    Children(form_);
    lines_.push_back(std::string());
    lines_.push_back("\x1b[2m" + Clip("Tab/setas: mover  Enter: confirmar  ESC: sair/cancelar", width_) + kReset);
    return std::move(lines_);
  }

 private:
  bool Focused(TControl& c) { return form_.ActiveControl() == &c; }

  void Emit(std::string line) { lines_.push_back(std::move(line)); }

  std::string Styled(TControl& c, const std::string& text) {
    std::string style;
    if (c.Font().Bold) style += "\x1b[1m";
    if (c.Font().Color != clDefault) style += Fg(c.Font().Color);
    if (!c.EnabledInChain()) style += "\x1b[2m";
    return style.empty() ? text : style + text + kReset;
  }

  std::string ButtonText(TControl& c) {
    std::string text = "[ " + WithoutAccelerator(c.Caption()) + " ]";
    if (!c.EnabledInChain()) return "\x1b[2m" + text + kReset;
    if (Focused(c)) return "\x1b[7m" + text + kReset;
    return "\x1b[1m" + text + kReset;
  }

  void Children(TControl& parent) {
    std::vector<TControl*> children;
    for (TControl* c : parent.Controls())
      if (c->Showing()) children.push_back(c);
    std::stable_sort(children.begin(), children.end(), [](TControl* a, TControl* b) {
      return a->Top() != b->Top() ? a->Top() < b->Top() : a->Left() < b->Left();
    });
    // A label right above (or just left of) a field becomes the field's prefix.
    std::set<TControl*> usedLabels;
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
      if (usedLabels.count(children[i])) continue;
      if (dynamic_cast<TButton*>(children[i])) {
        // Buttons on the same row share one line.
        std::string row;
        size_t j = i;
        while (j < children.size() && dynamic_cast<TButton*>(children[j]) &&
               std::abs(children[j]->Top() - children[i]->Top()) < 8) {
          row += (row.empty() ? "" : "  ") + ButtonText(*children[j]);
          ++j;
        }
        Emit(row);
        i = j - 1;
        continue;
      }
      Control(*children[i]);
    }
  }

  void Control(TControl& c) {
    if (auto* image = dynamic_cast<TImage*>(&c)) return Picture(image->Picture());
    if (auto* edit = dynamic_cast<TEdit*>(&c)) return Field(c, edit->DisplayText(), 40);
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
    if (auto* panel = dynamic_cast<TPanel*>(&c)) {
      if (!panel->Caption().empty()) {
        // A coloured caption: the status areas of the windows.
        const bool coloured = panel->Color() != clDefault && panel->Color() != clBtnFace;
        std::string style = coloured ? Bg(panel->Color()) : std::string();
        style += Fg(panel->Font().Color != clDefault ? panel->Font().Color
                                                      : (coloured ? clWhite : clWindowText));
        for (const std::string& line : Wrap(panel->Caption(), width_ - 2))
          Emit(style + "\x1b[1m " + Pad(line, width_ - 2, panel->Alignment) + " " + kReset);
      }
      return Children(c);
    }
    if (dynamic_cast<TGroupBox*>(&c)) {
      Emit("\x1b[1m-- " + Clip(c.Caption(), width_ - 4) + " --" + kReset);
      return Children(c);
    }
    if (!c.Caption().empty()) Emit(Styled(c, Clip(c.Caption(), width_)));
    Children(c);
  }

  static bool IsField(TControl& c) {
    return dynamic_cast<TEdit*>(&c) || dynamic_cast<TSpinEdit*>(&c) || dynamic_cast<TDateTimePicker*>(&c) ||
           dynamic_cast<TComboBox*>(&c);
  }

  void Field(TControl& c, const std::string& value, size_t size) {
    const auto prefix = prefixes_.find(&c);
    const std::string label = prefix == prefixes_.end() ? std::string() : Clip(prefix->second, width_ / 2) + ": ";
    const size_t inner = std::min(size, width_ - 2 - std::min(Width(label), width_ - 4));
    std::string text = "[" + Pad(value, inner) + "]";
    if (Focused(c)) text = "\x1b[4;1m" + text + kReset;
    else if (!c.EnabledInChain()) text = "\x1b[2m" + text + kReset;
    Emit(label + text);
  }

  void Memo(TMemo& memo) {
    const int shown = std::clamp(memo.Height() / 16, 2, 8);
    const int first = std::max(0, memo.Lines().Count() - shown);
    Emit("\x1b[2m+" + std::string(std::min<size_t>(width_ - 2, 40), '-') + "+" + kReset);
    for (int i = first; i < memo.Lines().Count(); ++i) Emit(" " + Clip(memo.Lines()[i], width_ - 1));
    Emit("\x1b[2m+" + std::string(std::min<size_t>(width_ - 2, 40), '-') + "+" + kReset);
  }

  void Items(TItemsControl& items, const char* mark, const char* blank) {
    if (!items.Caption().empty()) Emit(Styled(items, items.Caption()));
    for (int i = 0; i < items.Items().Count(); ++i) {
      const bool selected = i == items.ItemIndex();
      std::string text = std::string(selected ? mark : blank) + Clip(items.Items()[i], width_ - 3);
      if (selected && Focused(items)) text = "\x1b[7m" + text + kReset;
      else if (selected) text = "\x1b[1m" + text + kReset;
      Emit(text);
    }
  }

  void Grid(TStringGrid& grid) {
    for (int r = 0; r < grid.RowCount(); ++r) {
      std::string row;
      for (int c = 0; c < grid.ColCount(); ++c)
        row += Pad(grid.Cells(c, r), static_cast<size_t>(std::max(4, grid.ColWidths(c) / 8))) + " ";
      row = Clip(row, width_);
      if (r < grid.FixedRows) row = "\x1b[1;4m" + row + kReset;
      else if (r == grid.Row()) row = (Focused(grid) ? "\x1b[7m" : "\x1b[1m") + row + kReset;
      Emit(row);
    }
  }

  void Progress(TProgressBar& bar) {
    const size_t size = std::min<size_t>(40, width_ - 8);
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
      if (!sheet->TabVisible) continue;
      const std::string name = " " + WithoutAccelerator(sheet->Caption()) + " ";
      tabs += sheet == pages.ActivePage() ? (Focused(pages) ? "\x1b[7m" : "\x1b[1;4m") + name + kReset : name;
      tabs += "|";
    }
    Emit(tabs);
    if (pages.ActivePage()) Children(*pages.ActivePage());
  }

  void Picture(const Bitmap& picture) {
    if (picture.IsEmpty()) return;
    // One column per pixel; larger pictures are scaled down to fit.
    const int maxWidth = static_cast<int>(width_) - 4;
    const Bitmap& source = picture;
    Bitmap scaled;
    const Bitmap* shown = &source;
    if (source.Width > maxWidth && maxWidth > 0) {
      scaled = StretchBitmap(source, maxWidth, source.Height * maxWidth / source.Width);
      shown = &scaled;
    }
    const std::string white = "\x1b[30;107m";
    const std::string margin(2, ' ');
    const std::string blankLine = white + std::string(static_cast<size_t>(shown->Width) + 4, ' ') + kReset;
    Emit(blankLine);
    for (const std::string& line : HalfBlockLines(*shown)) Emit(white + margin + line + margin + kReset);
    Emit(blankLine);
  }

  TForm& form_;
  size_t width_;
  std::vector<std::string> lines_;
  std::map<TControl*, std::string> prefixes_;
};

}  // namespace

std::vector<std::string> LayoutFormForTerminal(TForm& form, int columns) { return Layout(form, columns).Run(); }

std::string StripAnsi(const std::string& line) {
  std::string out;
  for (size_t i = 0; i < line.size(); ++i) {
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
