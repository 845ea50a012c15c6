/*
 * Keeps two separate structures: ownership, where each component holds the components it created
 * as unique pointers and destroys them, and the visual tree, where each control keeps raw parent
 * and child pointers. Create adds to the first and attaches controls to the second. The control
 * destructor unhooks a control from its parent and form. Visible changes go through Changed to the
 * application, and Realign lays out aligned children inside their parent's bounds.
 */
#include "platform/ui/component.h"

#include <algorithm>

#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace norvex::ui {

TComponent::TComponent(TComponent* owner) : owner_(owner) {}

TComponent::~TComponent() { DestroyComponents(); }

void TComponent::DestroyComponents() {
  // Last created first, so children go before their parents.
  while (!components_.empty()) {
    // Each component leaves the vector before it is destroyed, so nothing it does while dying
    // finds it through components_; the last created goes first.
    std::unique_ptr<TComponent> last = std::move(components_.back());
    components_.pop_back();
    last.reset();
  }
}

void TComponent::DestroyComponent(TComponent* component) {
  auto it = std::find_if(components_.begin(), components_.end(),
                         [&](const auto& owned) { return owned.get() == component; });
  if (it == components_.end()) return;
  // A pointer this component does not own is ignored; an owned one is erased from the vector first
  // and destroyed when doomed goes out of scope.
  std::unique_ptr<TComponent> doomed = std::move(*it);
  components_.erase(it);
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  for (const auto& owned : components_)
    if (owned->Name == name) return owned.get();
  // Direct components are searched before any deeper level, so a direct match beats a nested one,
  // and on one level the earliest created wins.
  for (const auto& owned : components_)
    if (TComponent* found = owned->FindComponent(name)) return found;
  return nullptr;
}

void TComponent::AttachToParent(TComponent* created, TControl* parent) {
  auto* control = dynamic_cast<TControl*>(created);
  // Forms and non-controls never get a parent; a control created by a non-control with no parent
  // given stays parentless.
  if (!control || dynamic_cast<TForm*>(created)) return;
  if (!parent) parent = dynamic_cast<TControl*>(this);
  if (parent) control->SetParent(parent);
}

TControl::TControl(TComponent* owner) : TComponent(owner) {}

TControl::~TControl() {
  // Owned components go first, while this object is still a whole TControl their destructors can
  // detach from; children owned elsewhere are then only unlinked.
  DestroyComponents();
  for (TControl* child : children_) child->parent_ = nullptr;
  if (parent_) {
    if (TForm* form = parent_->Form()) form->ForgetControl(this);
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_->Changed();
  }
  Application().NotifyDestroyed(*this);
}

void TControl::SetParent(TControl* parent) {
  if (parent == parent_) return;
  // Walking up from the new parent catches cycles: making a control's grandchild its parent
  // throws.
  for (TControl* p = parent; p; p = p->parent_)
    if (p == this) throw std::logic_error("TControl::SetParent: a control cannot be its own parent");
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_->Changed();
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  Changed();
}

TForm* TControl::Form() {
  for (TControl* c = this; c; c = c->parent_)
    if (auto* form = dynamic_cast<TForm*>(c)) return form;
  return nullptr;
}

void TControl::SetBounds(int left, int top, int width, int height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  left_ = left;
  top_ = top;
  // Negative sizes become 0; left and top may be negative.
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  Changed();
}

void TControl::SetAlign(TAlign align) {
  if (align == align_) return;
  align_ = align;
  Changed();
}

void TControl::Realign() {
  // The sheets of a page control fill it below its tabs, as in the VCL, so
  // that what is aligned inside a sheet has room.
  if (dynamic_cast<TPageControl*>(this))
    for (TControl* c : children_)
      if (dynamic_cast<TTabSheet*>(c)) c->SetBounds(0, 0, width_, std::max(0, height_ - kPageTabHeight));
  // Worked example for a 100x50 control with a top child of height 10, a left child of width 20
  // and a client child: they get (0,0,100,10), (0,10,20,40) and (20,10,80,40). Hidden children
  // take no space.
  int left = 0, top = 0, right = width_, bottom = height_;
  auto place = [&](TAlign which) {
    for (TControl* c : children_) {
      if (c->align_ != which || !c->visible_) continue;
      switch (which) {
        case TAlign::alTop:
          c->SetBounds(left, top, right - left, c->height_);
          top += c->height_;
          break;
        case TAlign::alBottom:
          bottom -= c->height_;
          c->SetBounds(left, bottom, right - left, c->height_);
          break;
        case TAlign::alLeft:
          c->SetBounds(left, top, c->width_, bottom - top);
          left += c->width_;
          break;
        case TAlign::alRight:
          right -= c->width_;
          c->SetBounds(right, top, c->width_, bottom - top);
          break;
        case TAlign::alClient:
          c->SetBounds(left, top, right - left, bottom - top);
          break;
        case TAlign::alNone:
          break;
      }
    }
  };
  for (TAlign a : {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient})
    place(a);
  // Every child is realigned afterwards, hidden and unaligned ones included.
  for (TControl* c : children_) c->Realign();
}

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  // Hiding a control lets its form forget it; a form hiding itself skips this.
  if (!visible)
    if (TForm* form = Form(); form && form != this) form->ForgetControl(this);
  Changed();
}

void TControl::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Changed();
}

bool TControl::Showing() const {
  for (const TControl* c = this; c; c = c->parent_) {
    if (!c->visible_) return false;
    // A parent may hide a visible child, as a page control does with its inactive sheets.
    if (c->parent_ && !c->parent_->ShowsChild(*c)) return false;
  }
  return true;
}

bool TControl::EnabledInChain() const {
  for (const TControl* c = this; c; c = c->parent_)
    if (!c->enabled_) return false;
  return true;
}

void TControl::SetCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  Changed();
}

void TControl::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Changed();
}

void TControl::SetFont(const TFont& font) {
  if (font == font_) return;
  font_ = font;
  Changed();
}

void TControl::SetFontColor(TColor color) {
  TFont f = font_;
  f.Color = color;
  SetFont(f);
}

void TControl::SetFocus() {
  TForm* form = Form();
  // No form, or a form asked to focus itself, is a silent no-op; otherwise an unfocusable control
  // throws.
  if (!form || form == this) return;
  if (!CanFocus()) throw std::logic_error("Cannot focus a disabled or invisible window: " + Name);
  form->SetActiveControl(this);
}

bool TControl::Focused() {
  TForm* form = Form();
  return form && form->ActiveControl() == this;
}

void TControl::Click() { Fire(OnClick); }

bool TControl::HandleKey(Word, TShiftState, char32_t) { return false; }

void TControl::Changed() { Application().NotifyChanged(*this); }

}  // namespace norvex::ui
