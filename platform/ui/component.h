#pragma once
// TComponent (named, owned) and TControl (visible, with parent, bounds and
// the common events). A form owns every component created through it and is
// where controls are looked up by name.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/ui/types.h"

namespace norvex::ui {

class TControl;
class TForm;

struct TObject {
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TKeyEvent = std::function<void(TObject* Sender, Word& Key, TShiftState Shift)>;
// Key is the typed character (a Unicode code point); setting it to 0 drops it.
using TKeyPressEvent = std::function<void(TObject* Sender, char32_t& Key)>;

class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  std::string Name;
  int Tag = 0;

  TComponent* Owner() const { return owner_; }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const { return components_.at(static_cast<size_t>(index)).get(); }

  // Searches the owned components and, below them, what they own.
  TComponent* FindComponent(std::string_view name) const;
  template <class T>
  T* Find(std::string_view name) const { return dynamic_cast<T*>(FindComponent(name)); }

  // Creates a component owned by this one. Controls get `parent` as parent, or
  // this component when it is itself a control and no parent is given.
  template <class T>
  T* Create(std::string name, TControl* parent = nullptr);

  // Frees an owned component now (what Free does in the VCL).
  void DestroyComponent(TComponent* component);

 protected:
  void DestroyComponents();

 private:
  void AttachToParent(TComponent* created, TControl* parent);
  TComponent* owner_;
  std::vector<std::unique_ptr<TComponent>> components_;
};

struct TFont {
  std::string Name;     // empty: the renderer's default face
  int Size = 0;         // points; 0: the renderer's default
  bool Bold = false;
  TColor Color = clDefault;
  bool operator==(const TFont&) const = default;
};

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  TControl* Parent() const { return parent_; }
  void SetParent(TControl* parent);
  const std::vector<TControl*>& Controls() const { return children_; }
  TForm* Form();  // the form this control lies on (itself for a form)

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
  void SetTop(int v) { SetBounds(left_, v, width_, height_); }
  void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
  void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
  void SetBounds(int left, int top, int width, int height);
  TAlign Align() const { return align_; }
  void SetAlign(TAlign align);
  // Places the aligned children (VCL order: top, bottom, left, right, client),
  // then recurses.
  void Realign();

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Visible with every parent visible (pages of a page control count as
  // visible only while active).
  bool Showing() const;
  // Enabled with every parent enabled.
  bool EnabledInChain() const;

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  const TFont& Font() const { return font_; }
  void SetFont(const TFont& font);
  void SetFontColor(TColor color);
  std::string Hint;

  // Focus.
  virtual bool AcceptsFocus() const { return false; }
  bool CanFocus() const { return AcceptsFocus() && Showing() && EnabledInChain(); }
  void SetFocus();
  bool Focused();

  // Program-triggered click (VCL Click): runs the control's click behaviour.
  virtual void Click();
  // Text a driver or renderer reads as "the value" of the control.
  virtual std::string ValueText() const { return caption_; }
  // Default keyboard behaviour once the form and the handlers let a key
  // through; `ch` is the character (0 for none). True when used.
  virtual bool HandleKey(Word key, TShiftState shift, char32_t ch);

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;

 protected:
  // Tells the renderer that something visible changed.
  void Changed();
  void Fire(const TNotifyEvent& event) { if (event) event(this); }
  virtual bool ShowsChild(const TControl&) const { return true; }

 private:
  TControl* parent_ = nullptr;
  std::vector<TControl*> children_;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  TAlign align_ = TAlign::alNone;
  bool visible_ = true;
  bool enabled_ = true;
  std::string caption_;
  TColor color_ = clDefault;
  TFont font_;
};

template <class T>
T* TComponent::Create(std::string name, TControl* parent) {
  static_assert(std::is_base_of_v<TComponent, T>);
  auto owned = std::make_unique<T>(this);
  T* created = owned.get();
  created->Name = std::move(name);
  components_.push_back(std::move(owned));
  AttachToParent(created, parent);
  return created;
}

}  // namespace norvex::ui
