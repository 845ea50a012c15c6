/*
 * A form of the model goes through a modal lifecycle driven by the application: ShowModal hands it
 * to Application().ShowModal, BeginModal clears ModalResult and shows it, CloseRequestedAndAllowed
 * turns a non-zero ModalResult into a close only when OnCloseQuery and OnClose agree, and EndModal
 * hides it. The focus is a raw pointer to one of its controls, moved by SetActiveControl and
 * SelectNext over FocusOrder, and dropped by ForgetControl when that control or one of its
 * ancestors goes away.
 */
#include "platform/ui/form.h"

#include <algorithm>
#include <functional>

#include "platform/ui/application.h"

namespace norvex::ui {

TForm::TForm(TComponent* owner) : TControl(owner) {
  // Forms start hidden; BeginModal is what makes them visible.
  SetVisible(false);
  SetColor(clBtnFace);
}

// OnDestroy runs first, while the controls still exist; the focus pointer is cleared before the
// controls are destroyed, so nothing reaches them through it.
TForm::~TForm() {
  if (OnDestroy) OnDestroy(this);
  activeControl_ = nullptr;
  DestroyComponents();
  Application().RemoveExceptionHandlers(this);
}

TModalResult TForm::ShowModal() { return Application().ShowModal(*this); }

// A modal form only gets mrCancel here, and the modal loop does the query and close. Otherwise
// OnCloseQuery may veto, and OnClose may change the default caHide; only caNone keeps the form
// visible.
void TForm::Close() {
  if (modal_) {
    SetModalResult(mrCancel);
    return;
  }
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  if (!canClose) return;
  TCloseAction action = TCloseAction::caHide;
  if (OnClose) OnClose(this, action);
  if (action != TCloseAction::caNone) SetVisible(false);
}

void TForm::SetModalResult(TModalResult result) { modalResult_ = result; }

void TForm::SetActiveControl(TControl* control) {
  if (control == activeControl_) return;
  TControl* old = activeControl_;
  activeControl_ = control;
  if (old && old->OnExit) old->OnExit(old);
  // OnExit may move the focus itself; OnEnter of the requested control then runs only if it still
  // holds the focus.
  if (control && activeControl_ == control && control->OnEnter) control->OnEnter(control);
  Changed();
}

// Depth first, each parent before its children; a hidden or disabled control is skipped together
// with its whole subtree.
std::vector<TControl*> TForm::FocusOrder() {
  std::vector<TControl*> order;
  std::function<void(TControl*)> walk = [&](TControl* parent) {
    for (TControl* c : parent->Controls()) {
      if (!c->Showing() || !c->EnabledInChain()) continue;
      if (c->AcceptsFocus()) order.push_back(c);
      walk(c);
    }
  };
  walk(this);
  return order;
}

// Wraps around: with 3 controls and the focus at index 2, forward gives (2+1)%3 = 0; backward from
// 0 gives (0+3-1)%3 = 2. With no focus in the list, forward picks the first and backward the last.
void TForm::SelectNext(bool forward) {
  const std::vector<TControl*> order = FocusOrder();
  if (order.empty()) return;
  auto it = std::find(order.begin(), order.end(), activeControl_);
  size_t index;
  if (it == order.end()) index = forward ? 0 : order.size() - 1;
  else {
    const size_t current = static_cast<size_t>(it - order.begin());
    index = forward ? (current + 1) % order.size() : (current + order.size() - 1) % order.size();
  }
  SetActiveControl(order[index]);
}

void TForm::InstallExceptionHandler(std::function<void(const std::exception&)> handler) {
  Application().InstallExceptionHandler(this, std::move(handler));
}

void TForm::BeginModal() {
  modal_ = true;
  modalResult_ = mrNone;
  SetVisible(true);
}

// On a veto the result goes back to mrNone, so the loop keeps running; OnClose is not called when
// OnCloseQuery refuses.
bool TForm::CloseRequestedAndAllowed() {
  if (modalResult_ == mrNone) return false;
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  TCloseAction action = TCloseAction::caHide;
  if (canClose && OnClose) OnClose(this, action);
  if (!canClose || action == TCloseAction::caNone) {
    modalResult_ = mrNone;
    return false;
  }
  return true;
}

void TForm::EndModal() {
  modal_ = false;
  SetVisible(false);
}

// Climbs from the focused control through its parents, so the focus is also dropped when an
// ancestor of it is removed.
void TForm::ForgetControl(TControl* control) {
  if (!activeControl_) return;
  for (TControl* c = activeControl_; c; c = c->Parent())
    if (c == control) {
      activeControl_ = nullptr;
      return;
    }
}

}  // namespace norvex::ui
