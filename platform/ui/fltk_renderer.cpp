/*
 * Mirrors the model's forms as FLTK windows. FormShown creates a window and one widget per
 * control, recorded in forms_. Sync copies model state to the widgets whenever dirty_ is set.
 * Input flows the other way: widget callbacks and DispatchEvent hand clicks, selections, closes
 * and keys to Application, and each calls Delivered so that Poll can report whether anything
 * arrived. Only one instance may exist, reachable by the callbacks through g_renderer, and all
 * sizes are designed pixels scaled by Px.
 */
#include "platform/ui/fltk_renderer.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Multiline_Output.H>
#include <FL/Fl_Native_File_Chooser.H>
#include <FL/Fl_Progress.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Tabs.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/text/utf8.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/headless_renderer.h"

namespace norvex::ui {

namespace {

// The one live renderer, set by the constructor and cleared by the destructor; the free callbacks
// reach it here because FLTK passes them only the widget.
FltkRenderer* g_renderer = nullptr;
constexpr int kTabHeight = kPageTabHeight;

// Passes the colour through ColorToRGB, then packs its three bytes into an FLTK colour.
Fl_Color ToFl(TColor color) {
  const TColor rgb = ColorToRGB(color);
  return fl_rgb_color(static_cast<uchar>(GetRValue(rgb)), static_cast<uchar>(GetGValue(rgb)),
                      static_cast<uchar>(GetBValue(rgb)));
}

// FLTK reads '@' in labels as a symbol; VCL's '&' marks the accelerator.
std::string LabelText(const std::string& caption) {
  std::string out;
  for (char c : caption) {
    // Doubling '@' makes FLTK draw it literally, so "A@B" becomes "A@@B".
    if (c == '@') out += "@@";
    else out += c;
  }
  return out;
}

// Points at 96 dots per inch; the renderer scales the result to the display.
int DesignedPixelSize(const TFont& font) { return font.Size > 0 ? font.Size * 96 / 72 : 12; }

// Translates FLTK's key code into the VK-style code the model uses; 0 means a key the model has no
// code for, though a character may still come with it.
Word KeyOfEvent() {
  const int k = Fl::event_key();
  // F1 to F12 are consecutive in both schemes, so FL_F+3 becomes vkF1+2, which is F3.
  if (k >= FL_F + 1 && k <= FL_F + 12) return static_cast<Word>(vkF1 + (k - FL_F - 1));
  switch (k) {
    case FL_Escape: return vkEscape;
    case FL_Enter: case FL_KP_Enter: return vkReturn;
    case FL_BackSpace: return vkBack;
    case FL_Tab: return vkTab;
    case FL_Left: return vkLeft;
    case FL_Right: return vkRight;
    case FL_Up: return vkUp;
    case FL_Down: return vkDown;
    case FL_Home: return vkHome;
    case FL_End: return vkEnd;
    case FL_Page_Up: return vkPrior;
    case FL_Page_Down: return vkNext;
    case FL_Delete: return vkDelete;
    case FL_Insert: return vkInsert;
    case ' ': return vkSpace;
    default: break;
  }
  // FLTK reports letters in lower case, while the code is the upper-case ASCII value, so 'q' (113)
  // becomes 81 ('Q').
  if (k >= 'a' && k <= 'z') return static_cast<Word>(k - 32);
  if (k >= '0' && k <= '9') return static_cast<Word>(k);
  return 0;
}

// Return, Escape, Backspace and Space take their character from CharOfKey; any other key takes the
// first UTF-8 code point of FLTK's event text.
char32_t CharOfEvent(Word key) {
  if (char32_t c = CharOfKey(key); c != 0 && (key == vkReturn || key == vkEscape || key == vkBack || key == vkSpace))
    return c;
  const char* text = Fl::event_text();
  // Control characters and DEL are not typed text, so a key such as Tab arrives with its code and
  // no character.
  if (!text || static_cast<unsigned char>(text[0]) < 0x20 || text[0] == 0x7F) return 0;
  size_t pos = 0;
  const char32_t c = text::NextCodePoint(text, pos);
  return c == text::kInvalidCodePoint ? 0 : c;
}

// Every key of our windows goes to the model of the innermost modal form.
int DispatchEvent(int event, Fl_Window* window) {
  // Only key events of windows this renderer made are taken; every other event gets FLTK's normal
  // handling.
  if (g_renderer && (event == FL_KEYBOARD || event == FL_SHORTCUT) && g_renderer->FormOfWindow(window)) {
    // The key goes to the form Application reports as active, whichever of our windows received
    // it.
    if (TForm* form = Application().ActiveForm()) {
      const Word key = KeyOfEvent();
      const int state = Fl::event_state();
      const TShiftState shift = static_cast<TShiftState>(((state & FL_SHIFT) ? ssShift : 0) |
                                                         ((state & FL_CTRL) ? ssCtrl : 0) |
                                                         ((state & FL_ALT) ? ssAlt : 0));
      const char32_t ch = CharOfEvent(key);
      // A key with neither a code nor a character, such as a lone Shift press, is dropped, yet
      // still consumed below.
      if (key || ch) {
        g_renderer->Delivered();
        Application().DeliverKey(*form, key, shift, ch);
      }
    }
    // Fl::handle_ is not called for these keys, so FLTK's widgets never see them; for example,
    // Escape does not close the window on its own.
    return 1;
  }
  return Fl::handle_(event, window);
}

// A widget's user_data is its model control as set in BuildChildren, or nullptr once
// ControlDestroyed has detached it.
TControl* ControlOf(Fl_Widget* w) { return static_cast<TControl*>(w->user_data()); }

void ClickCallback(Fl_Widget* w, void*) {
  // A detached widget's control is gone, so its clicks are ignored.
  if (!ControlOf(w)) return;
  g_renderer->Delivered();
  Application().DeliverClick(*ControlOf(w));
}

// The selection is applied through Application().Dispatch rather than inside the FLTK callback.
void Select(TControl* target, int index) {
  if (!target) return;
  TControl& control = *target;
  g_renderer->Delivered();
  Application().Dispatch([&control, index] {
    // Focus moves first, as it would for a user's click.
    if (control.CanFocus()) control.SetFocus();
    if (auto* items = dynamic_cast<TItemsControl*>(&control)) {
      // Only a different index is passed on, so clicking the already selected item fires no
      // UserSelect.
      if (index != items->ItemIndex()) items->UserSelect(index);
    } else if (auto* grid = dynamic_cast<TStringGrid*>(&control)) {
      // In a grid the browser line chooses the row, and the current column is kept.
      grid->SelectCell(grid->Col(), index);
    } else if (auto* pages = dynamic_cast<TPageControl*>(&control)) {
      pages->UserSelectPage(index);
    }
  });
}

void BrowserCallback(Fl_Widget* w, void*) {
  auto* browser = static_cast<Fl_Hold_Browser*>(w);
  if (browser->value() > 0) Select(ControlOf(w), browser->value() - 1);
}

// Fl_Choice's index is 0-based, like the model's ItemIndex.
void ChoiceCallback(Fl_Widget* w, void*) { Select(ControlOf(w), static_cast<Fl_Choice*>(w)->value()); }

// The round buttons are children of the radio group's Fl_Group, which carries the TRadioGroup as
// user_data; a button's place among its siblings is the item index.
void RadioCallback(Fl_Widget* w, void*) {
  Fl_Group* group = w->parent();
  Select(ControlOf(group), group->find(w));
}

void TabsCallback(Fl_Widget* w, void*) {
  auto* tabs = static_cast<Fl_Tabs*>(w);
  // The page index is the chosen sheet's place among the Fl_Tabs children, which BuildChildren
  // adds in Controls() order.
  Select(ControlOf(w), tabs->find(tabs->value()));
}

// This replaces FLTK's default hide, so the window stays up here and the form is asked to Close;
// the window is taken down in FormHidden.
void CloseCallback(Fl_Widget* w, void*) {
  TForm* form = g_renderer->FormOfWindow(static_cast<Fl_Window*>(w));
  if (!form) return;
  g_renderer->Delivered();
  Application().Dispatch([form] { form->Close(); });
}

// A box that reports clicks (labels and images with OnClick).
class ClickBox : public Fl_Box {
 public:
  using Fl_Box::Fl_Box;
  // Accepting FL_PUSH is what makes FLTK send the later FL_RELEASE to this box; the click fires
  // only if the pointer is released inside, so dragging away cancels it.
  int handle(int event) override {
    if (event == FL_PUSH) return 1;
    if (event == FL_RELEASE && Fl::event_inside(this)) {
      do_callback();
      return 1;
    }
    return Fl_Box::handle(event);
  }
};

// Shows the model's text; typing is done by the model.
class ModelInput : public Fl_Input {
 public:
  // A press fires the click callback instead of placing the cursor, and keys and pastes are
  // swallowed, so the text changes only when SyncForm copies it from the model.
  ModelInput(int x, int y, int w, int h) : Fl_Input(x, y, w, h) {}
  int handle(int event) override {
    if (event == FL_PUSH) {
      do_callback();
      return 1;
    }
    if (event == FL_PASTE || event == FL_KEYBOARD) return 1;
    return Fl_Input::handle(event);
  }
};

// A double-buffered window holding a reference to the form it shows; it is created in FormShown
// and deleted in FormHidden or the destructor.
class FormWindow : public Fl_Double_Window {
 public:
  FormWindow(int w, int h, TForm& form) : Fl_Double_Window(w, h), form_(form) {}
  TForm& form_;
};

}  // namespace

FltkRenderer::FltkRenderer() {
  // A second instance throws before g_renderer is touched, so the first one stays registered.
  if (g_renderer) throw std::logic_error("Only one GUI renderer at a time");
  g_renderer = this;
  Fl::lock();  // lets other threads wake the loop with Fl::awake()
  // From here on, every FLTK event passes through DispatchEvent.
  Fl::event_dispatch(DispatchEvent);
  Fl::visual(FL_DOUBLE | FL_RGB);
#ifndef _WIN32
  fl_open_display();  // X11: fails here, not at the first window, when there is no server
#endif
  // Read once; every later designed size goes through Px with this factor.
  scale_ = DisplayScale();
}

// Rounds to the nearest pixel; for example, 25 designed pixels at scale 1.5 give 37.5, which
// becomes 38.
int FltkRenderer::Px(int designed) const { return static_cast<int>(std::lround(designed * scale_)); }

FltkRenderer::~FltkRenderer() {
  // Each link is released before its window is deleted, so owners take input again.
  for (auto& [form, shown] : forms_) {
    shown.host.Release();
    delete shown.window;
  }
  // The hook is removed before g_renderer is cleared, so no later event reaches a callback that
  // needs it.
  Fl::event_dispatch(nullptr);
  Fl::flush();
  g_renderer = nullptr;
}

// A linear search over the shown forms; nullptr for a window this renderer did not make.
TForm* FltkRenderer::FormOfWindow(Fl_Window* window) const {
  for (const auto& [form, shown] : forms_)
    if (shown.window == window) return form;
  return nullptr;
}

Fl_Widget* FltkRenderer::WidgetOf(TControl& control) {
  // Syncs first so that pending rebuilds are done and the map is current; the result is nullptr
  // when the control is on no shown form.
  Sync();
  for (auto& [form, shown] : forms_)
    if (auto it = shown.widgets.find(&control); it != shown.widgets.end()) return it->second;
  return nullptr;
}

Fl_Window* FltkRenderer::WindowOf(TForm& form) {
  auto it = forms_.find(&form);
  return it == forms_.end() ? nullptr : it->second.window;
}

// The order matters: size, build, place, mark modal, push the model's state, show, then Attach,
// which needs the native window that show creates.
void FltkRenderer::FormShown(TForm& form) {
  Shown& shown = forms_[&form];
  // A maximized form takes the whole screen in designed units; for example, 1920x1080 at scale 1.5
  // gives 1280x720.
  if (form.WindowState == TWindowState::wsMaximized)
    form.SetBounds(0, 0, static_cast<int>(Fl::w() / scale_), static_cast<int>(Fl::h() / scale_));
  // Windows are at least 100x60 designed pixels.
  auto* window = new FormWindow(Px(std::max(form.Width(), 100)), Px(std::max(form.Height(), 60)), form);
  window->end();
  window->callback(CloseCallback);
  shown.window = window;
  Build(form, shown);
  // Recorded so that FitWindow can tell when the form later changes its Position.
  shown.position = form.Position;
  // Only poDesigned keeps the form's own place; every other Position is centred.
  shown.host.Place(*window, form.Position == TPosition::poDesigned);
  window->set_modal();
  // Setting dirty_ makes Sync run SyncForm even when nothing else has changed.
  dirty_ = true;
  Sync();
  window->show();
  shown.host.Attach(*window);
  Fl::flush();
}

void FltkRenderer::FormHidden(TForm& form) {
  auto it = forms_.find(&form);
  if (it == forms_.end()) return;
  // Released before the window is hidden and deleted, while it still exists.
  it->second.host.Release();
  it->second.window->hide();
  delete it->second.window;
  forms_.erase(it);
  Fl::flush();
}

// Cuts each widget of the dying control loose and marks its form for a rebuild, which the next
// SyncForm carries out.
void FltkRenderer::ControlDestroyed(TControl& control) {
  for (auto& [form, shown] : forms_) {
    auto it = shown.widgets.find(&control);
    if (it == shown.widgets.end()) continue;
    // The widget stays until the rebuild; it must not reach the dead control.
    it->second->user_data(nullptr);
    it->second->hide();
    shown.widgets.erase(it);
    shown.pictures.erase(&control);
    shown.rebuild = true;
  }
  dirty_ = true;
}

// Discards every widget of the window and recreates them from the control tree; the form maps to
// the window itself, which SyncForm skips.
void FltkRenderer::Build(TForm& form, Shown& shown) {
  shown.window->clear();
  shown.widgets.clear();
  shown.pictures.clear();
  shown.widgets[&form] = shown.window;
  shown.window->user_data(&form);
  // Realigned first so that controls have their aligned bounds before positions are read.
  form.Realign();
  BuildChildren(form, shown, 0, 0);
  shown.rebuild = false;
}

// Positions are in window coordinates: originX and originY give the parent widget's top-left
// corner, and each control's scaled Left and Top are added to them.
void FltkRenderer::BuildChildren(TControl& parent, Shown& shown, int originX, int originY) {
  auto* group = dynamic_cast<Fl_Group*>(shown.widgets[&parent]);
  for (TControl* c : parent.Controls()) {
    // A new Fl_Group makes itself FLTK's current group; clearing it keeps new widgets from being
    // added automatically, since they are added explicitly below.
    Fl_Group::current(nullptr);
    // Every widget is at least 1 pixel each way, so a zero-size control still gets one.
    const int x = originX + Px(c->Left()), y = originY + Px(c->Top()), w = std::max(Px(c->Width()), 1),
              h = std::max(Px(c->Height()), 1);
    Fl_Widget* widget = nullptr;
    int childX = x, childY = y;
    if (dynamic_cast<TButton*>(c) || dynamic_cast<TCheckBox*>(c)) {
      widget = dynamic_cast<TCheckBox*>(c) ? new Fl_Check_Button(x, y, w, h) : new Fl_Button(x, y, w, h);
      widget->callback(ClickCallback);
    } else if (dynamic_cast<TEdit*>(c) || dynamic_cast<TSpinEdit*>(c) || dynamic_cast<TDateTimePicker*>(c)) {
      widget = new ModelInput(x, y, w, h);
      widget->callback(ClickCallback);
    } else if (dynamic_cast<TMemo*>(c)) {
      widget = new Fl_Multiline_Output(x, y, w, h);
    } else if (dynamic_cast<TListBox*>(c) || dynamic_cast<TStringGrid*>(c)) {
      auto* browser = new Fl_Hold_Browser(x, y, w, h);
      // format_char(0) stops '@' in lines from being read as formatting; tabs split grid cells
      // into columns.
      browser->format_char(0);
      browser->column_char('\t');
      browser->callback(BrowserCallback);
      widget = browser;
    } else if (dynamic_cast<TComboBox*>(c)) {
      widget = new Fl_Choice(x, y, w, h);
      widget->callback(ChoiceCallback);
    } else if (auto* radio = dynamic_cast<TRadioGroup*>(c)) {
      auto* box = new Fl_Group(x, y, w, h);
      box->box(FL_ENGRAVED_FRAME);
      box->align(FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE);
      box->end();
      const int count = radio->Items().Count(),
                rowHeight = std::min(Px(24), std::max(Px(16), (h - Px(20)) / std::max(count, 1)));
      for (int i = 0; i < count; ++i) {
        Fl_Group::current(nullptr);
        // Buttons begin 18 pixels below the top, under the frame's caption, and are inset 8 on
        // each side.
        auto* button = new Fl_Round_Button(x + Px(8), y + Px(18) + i * rowHeight, w - Px(16), rowHeight);
        button->type(FL_RADIO_BUTTON);
        button->callback(RadioCallback);
        button->copy_label(LabelText(radio->Items()[i]).c_str());
        box->add(button);
      }
      widget = box;
    } else if (dynamic_cast<TImage*>(c) || dynamic_cast<TLabel*>(c) || dynamic_cast<TSplitter*>(c)) {
      widget = new ClickBox(x, y, w, h);
      widget->callback(ClickCallback);
    } else if (dynamic_cast<TProgressBar*>(c)) {
      widget = new Fl_Progress(x, y, w, h);
    } else if (dynamic_cast<TPageControl*>(c)) {
      auto* tabs = new Fl_Tabs(x, y, w, h);
      tabs->end();
      tabs->callback(TabsCallback);
      widget = tabs;
    } else if (dynamic_cast<TTabSheet*>(c)) {
      // A sheet fills the page control below the tab strip, whatever its own bounds, and its
      // children are placed from that origin.
      const int top = originY + Px(kTabHeight);
      auto* sheet = new Fl_Group(originX, top, Px(parent.Width()), std::max(Px(parent.Height() - kTabHeight), 1));
      sheet->end();
      childX = originX;
      childY = top;
      widget = sheet;
    } else {  // panels, group boxes and plain containers
      auto* box = new Fl_Group(x, y, w, h);
      box->end();
      box->box(dynamic_cast<TGroupBox*>(c) ? FL_ENGRAVED_FRAME : FL_FLAT_BOX);
      box->align(dynamic_cast<TGroupBox*>(c) ? (FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE) : (FL_ALIGN_CENTER | FL_ALIGN_INSIDE | FL_ALIGN_WRAP));
      widget = box;
    }
    widget->user_data(c);
    if (group) group->add(widget);
    shown.widgets[c] = widget;
    // A radio group's children are the round buttons made above, not model controls, so it is not
    // recursed into; other groups recurse with their own origin.
    if (dynamic_cast<Fl_Group*>(widget) && !dynamic_cast<TRadioGroup*>(c)) BuildChildren(*c, shown, childX, childY);
  }
}

void FltkRenderer::Sync() {
  if (!dirty_) return;
  // Cleared before the pass, so a SyncForm that sets dirty_ again triggers another pass on the
  // next Sync.
  dirty_ = false;
  for (auto& [form, shown] : forms_) SyncForm(*form, shown);
}

// The size and placement the form was given after it was shown (by its
// OnShow, say): the window follows, and its controls are laid out again.
void FltkRenderer::FitWindow(TForm& form, Shown& shown) {
  const int screenW = static_cast<int>(Fl::w() / scale_), screenH = static_cast<int>(Fl::h() / scale_);
  // A maximized form whose bounds drifted from the screen size is snapped back to it.
  if (form.WindowState == TWindowState::wsMaximized &&
      (form.Left() != 0 || form.Top() != 0 || form.Width() != screenW || form.Height() != screenH))
    form.SetBounds(0, 0, screenW, screenH);
  const int w = Px(std::max(form.Width(), 100)), h = Px(std::max(form.Height(), 60));
  const bool resized = w != shown.window->w() || h != shown.window->h();
  // Nothing to do when the size and Position are as last applied.
  if (!resized && form.Position == shown.position) return;
  if (resized) {
    shown.window->size(w, h);
    // The widgets were placed for the old size, so the form is rebuilt.
    shown.rebuild = true;
  }
  shown.position = form.Position;
  // A maximized window sits at the screen origin instead of being placed by the host link.
  if (form.WindowState == TWindowState::wsMaximized) shown.window->position(0, 0);
  else shown.host.Place(*shown.window, form.Position == TPosition::poDesigned);
}

// Brings one window up to its form: layout and window size first, then each widget's visibility,
// state, font, colours, caption and control-specific value, and finally the focus.
void FltkRenderer::SyncForm(TForm& form, Shown& shown) {
  form.Realign();
  FitWindow(form, shown);
  if (shown.rebuild) Build(form, shown);
  shown.window->copy_label(form.Caption().c_str());
  shown.window->color(ToFl(form.Color()));
  for (auto& [control, widget] : shown.widgets) {
    TControl* c = control;
    Fl_Widget* w = widget;
    if (w == shown.window) continue;
    // A tab sheet's visibility is left to Fl_Tabs, which shows only the selected sheet.
    if (!dynamic_cast<TTabSheet*>(c)) {
      if (c->Visible()) w->show();
      else w->hide();
    }
    if (c->Enabled()) w->activate();
    else w->deactivate();
    const TFont& font = c->Font();
    w->labelfont(font.Bold ? FL_HELVETICA_BOLD : FL_HELVETICA);
    w->labelsize(Px(DesignedPixelSize(font)));
    // clDefault keeps FLTK's own colour.
    if (font.Color != clDefault) w->labelcolor(ToFl(font.Color));
    if (c->Color() != clDefault) w->color(ToFl(c->Color()));
    const bool hasCaption = dynamic_cast<TButton*>(c) || dynamic_cast<TCheckBox*>(c) || dynamic_cast<TLabel*>(c) ||
                            dynamic_cast<TPanel*>(c) || dynamic_cast<TGroupBox*>(c) ||
                            dynamic_cast<TTabSheet*>(c) || dynamic_cast<TRadioGroup*>(c);
    if (hasCaption) w->copy_label(LabelText(c->Caption()).c_str());

    if (auto* label = dynamic_cast<TLabel*>(c)) {
      const Fl_Align h = label->Alignment == TAlignment::taCenter ? FL_ALIGN_CENTER
                         : label->Alignment == TAlignment::taRightJustify ? FL_ALIGN_RIGHT : FL_ALIGN_LEFT;
      w->align(h | FL_ALIGN_INSIDE | (label->WordWrap ? FL_ALIGN_WRAP : 0));
      // A label gets a background only when it has a colour and is not transparent.
      w->box(label->Transparent || c->Color() == clDefault ? FL_NO_BOX : FL_FLAT_BOX);
    } else if (auto* check = dynamic_cast<TCheckBox*>(c)) {
      static_cast<Fl_Check_Button*>(w)->value(check->Checked() ? 1 : 0);
    } else if (auto* memo = dynamic_cast<TMemo*>(c)) {
      std::string text;
      for (const auto& line : memo->Lines().Items()) text += (text.empty() ? "" : "\n") + line;
      auto* output = static_cast<Fl_Multiline_Output*>(w);
      if (text != output->value()) output->value(text.c_str());
      output->textsize(Px(DesignedPixelSize(font)));
    } else if (auto* input = dynamic_cast<Fl_Input*>(w)) {
      std::string text = c->ValueText();
      // For a TEdit, DisplayText replaces ValueText as the shown text.
      if (auto* edit = dynamic_cast<TEdit*>(c)) text = edit->DisplayText();
      if (text != input->value()) input->value(text.c_str());
      input->textsize(Px(DesignedPixelSize(font)));
      if (font.Color != clDefault) input->textcolor(ToFl(font.Color));
      if (auto* edit = dynamic_cast<TEdit*>(c)) {
        size_t pos = 0;
        // SelStart counts code points, but the cursor takes a byte offset; for example, SelStart 2
        // in "ção" gives byte 4, because 'ç' and 'ã' are two bytes each.
        for (int i = 0; i < edit->SelStart() && pos < text.size(); ++i) text::NextCodePoint(text, pos);
        input->position(static_cast<int>(pos));
      }
    } else if (auto* list = dynamic_cast<TListBox*>(c)) {
      auto* browser = static_cast<Fl_Hold_Browser*>(w);
      browser->clear();
      for (const auto& item : list->Items().Items()) browser->add(item.c_str());
      browser->textsize(Px(DesignedPixelSize(font)));
      // The model's index is 0-based and the browser's lines are 1-based.
      if (list->ItemIndex() >= 0) browser->select(list->ItemIndex() + 1);
    } else if (auto* grid = dynamic_cast<TStringGrid*>(c)) {
      auto* browser = static_cast<Fl_Hold_Browser*>(w);
      // column_widths keeps the pointer without copying, so the widths live in a static map per
      // widget; the trailing 0 ends the list.
      static std::map<Fl_Widget*, std::vector<int>> widths;
      auto& columns = widths[w];
      columns.clear();
      for (int col = 0; col < grid->ColCount(); ++col) columns.push_back(grid->ColWidths(col));
      columns.push_back(0);
      browser->column_widths(columns.data());
      browser->clear();
      for (int row = 0; row < grid->RowCount(); ++row) {
        std::string line;
        for (int col = 0; col < grid->ColCount(); ++col) line += (col ? "\t" : "") + grid->Cells(col, row);
        browser->add(line.c_str());
      }
      // Fixed rows are never shown as selected; with FixedRows 1, Row 0 selects nothing.
      if (grid->Row() >= grid->FixedRows) browser->select(grid->Row() + 1);
    } else if (auto* combo = dynamic_cast<TComboBox*>(c)) {
      auto* choice = static_cast<Fl_Choice*>(w);
      choice->clear();
      for (int i = 0; i < combo->Items().Count(); ++i) {
        // add reads characters such as '/' and '&' in its text, so a placeholder is added and the
        // real text is then set literally with replace.
        choice->add("x");
        choice->replace(i, combo->Items()[i].c_str());
      }
      choice->value(combo->ItemIndex());
    } else if (auto* radio = dynamic_cast<TRadioGroup*>(c)) {
      auto* group = static_cast<Fl_Group*>(w);
      // A changed item count means the buttons no longer match the items, so a rebuild is
      // requested.
      if (group->children() != radio->Items().Count()) shown.rebuild = dirty_ = true;
      for (int i = 0; i < group->children(); ++i) {
        group->child(i)->labelsize(Px(DesignedPixelSize(font)));
        static_cast<Fl_Round_Button*>(group->child(i))->value(i == radio->ItemIndex() ? 1 : 0);
      }
    } else if (auto* image = dynamic_cast<TImage*>(c)) {
      const Bitmap& source = image->Picture();
      // The previous image is deleted and a new one made on each sync.
      delete w->image();
      w->image(nullptr);
      if (!source.IsEmpty()) {
        int width = source.Width, height = source.Height;
        if (image->Stretch) {
          width = w->w();
          height = w->h();
          // A proportional stretch uses a square of the smaller side; a 200x100 box gives 100x100.
          if (image->Proportional) width = height = std::min(width, height);
        }
        // Fl_RGB_Image reads the buffer it is given without copying it, so the pixels are kept
        // alive in shown.pictures.
        Bitmap& shownPicture = shown.pictures[c] = (width == source.Width && height == source.Height)
                                                       ? source
                                                       : StretchBitmap(source, width, height);
        w->image(new Fl_RGB_Image(shownPicture.Pixels.data(), shownPicture.Width, shownPicture.Height, 1));
        w->align(FL_ALIGN_CENTER | FL_ALIGN_INSIDE);
      }
    } else if (auto* bar = dynamic_cast<TProgressBar*>(c)) {
      auto* progress = static_cast<Fl_Progress*>(w);
      progress->minimum(static_cast<float>(bar->Min()));
      progress->maximum(static_cast<float>(bar->Max()));
      progress->value(static_cast<float>(bar->Position()));
      progress->selection_color(fl_rgb_color(6, 176, 37));
    } else if (auto* pages = dynamic_cast<TPageControl*>(c)) {
      // Selects the tab group of the active page, but only when that page has a widget.
      if (pages->ActivePage() && shown.widgets.count(pages->ActivePage()))
        static_cast<Fl_Tabs*>(w)->value(shown.widgets[pages->ActivePage()]);
    }
    w->redraw();
  }
  // Focus is pushed only for the active form, so FLTK's focus is left alone for forms below it.
  TControl* focused = &form == Application().ActiveForm() ? form.ActiveControl() : nullptr;
  if (focused && shown.widgets.count(focused)) {
    Fl_Widget* w = shown.widgets[focused];
    // Only a visible widget takes focus, and only when the focus is not already on it.
    if (Fl::focus() != w && w->visible_r()) w->take_focus();
  }
  shown.window->redraw();
  // A rebuild requested during this pass is done at once with a second pass.
  if (shown.rebuild) SyncForm(form, shown);
}

// Handles pending events without waiting; the result is true when any callback or key delivered
// input, since each one calls Delivered.
bool FltkRenderer::Poll() {
  Sync();
  const unsigned long before = delivered_;
  Fl::check();
  // Synced again so that model changes made by the handlers show at once.
  Sync();
  return delivered_ != before;
}

void FltkRenderer::WaitForInput(std::optional<std::uint64_t> timeoutMs) {
  Sync();
  // Without a timeout it waits practically forever (1e20 seconds); Wake ends the wait from another
  // thread through Fl::awake, made possible by the constructor's Fl::lock.
  Fl::wait(timeoutMs ? static_cast<double>(*timeoutMs) / 1000.0 : 1e20);
}

void FltkRenderer::Wake() { Fl::awake(); }

// Forces a full sync and flush so the capture is current; fl_read_image allocates a
// 3-byte-per-pixel buffer, which is freed below.
bool FltkRenderer::SaveScreenshot(TForm& form, const std::string& pngPath) {
  auto it = forms_.find(&form);
  if (it == forms_.end()) return false;
  dirty_ = true;
  Sync();
  Fl::flush();
  Fl_Window* window = it->second.window;
  window->make_current();
  const int w = window->w(), h = window->h();
  uchar* pixels = fl_read_image(nullptr, 0, 0, w, h);
  if (!pixels) return false;
  // w*h*3 bytes; for example, 400x300 gives 360000.
  std::vector<std::uint8_t> rgb(pixels, pixels + static_cast<size_t>(w) * h * 3);
  delete[] pixels;
  SaveRgbPng(w, h, rgb, pngPath);
  return true;
}

std::optional<std::string> FltkRenderer::GuiDialogs::OpenFile(const FileOpenRequest& request) {
  Fl_Native_File_Chooser chooser;
  chooser.title(request.Title.c_str());
  chooser.type(Fl_Native_File_Chooser::BROWSE_FILE);
  if (!request.Filter.empty()) {
    // "Name|*.a;*.b|..." to FLTK's "Name\t*.{a,b}\n..." form.
    std::string filter, name;
    size_t start = 0;
    bool isName = true;
    while (start <= request.Filter.size()) {
      size_t bar = request.Filter.find('|', start);
      if (bar == std::string::npos) bar = request.Filter.size();
      std::string part = request.Filter.substr(start, bar - start);
      if (isName) {
        name = part;
      } else {
        std::replace(part.begin(), part.end(), ';', ',');
        filter += name + "\t{" + part + "}\n";
      }
      isName = !isName;
      start = bar + 1;
    }
    chooser.filter(filter.c_str());
  }
  if (!request.InitialPath.empty()) chooser.preset_file(request.InitialPath.c_str());
  // A nonzero show() is a cancel (1) or an error (-1); both give nullopt.
  if (chooser.show() != 0 || !chooser.filename()) return std::nullopt;
  return std::string(chooser.filename());
}

void FltkRenderer::GuiDialogs::SetClipboardText(const std::string& text) {
  FormDialogs::SetClipboardText(text);
  // After the base handling, the text goes to the system clipboard; the argument 1 selects the
  // clipboard rather than the selection buffer.
  Fl::copy(text.c_str(), static_cast<int>(text.size()), 1);
}

}  // namespace norvex::ui
