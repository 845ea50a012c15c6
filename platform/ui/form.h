#pragma once
// TForm: a window of the model. Shown modally through the application; owns
// its controls, timers and the unhandled-error handler it installs.
#include <functional>

#include "platform/ui/component.h"

namespace norvex::ui {

class TForm : public TControl {
 public:
  explicit TForm(TComponent* owner = nullptr);
  ~TForm() override;

  // Runs the modal loop until ModalResult becomes non-zero (and OnCloseQuery
  // and OnClose agree); returns it. Nested calls are fine.
  TModalResult ShowModal();
  // On a modal form: ModalResult := mrCancel, the loop closes it.
  void Close();
  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult result);
  bool Modal() const { return modal_; }

  int ClientWidth() const { return Width(); }
  int ClientHeight() const { return Height(); }
  void SetClientWidth(int w) { SetWidth(w); }
  void SetClientHeight(int h) { SetHeight(h); }

  TControl* ActiveControl() const { return activeControl_; }
  // Moves the focus (OnExit of the old control, OnEnter of the new one).
  void SetActiveControl(TControl* control);
  // Focus to the next (or previous) focusable control in creation order.
  void SelectNext(bool forward);

  bool KeyPreview = false;
  TPosition Position = TPosition::poDesigned;
  TWindowState WindowState = TWindowState::wsNormal;
  TFormBorderStyle BorderStyle = TFormBorderStyle::bsSizeable;

  // Installs `handler` as the application's handler for unhandled errors; it
  // is removed when this form is destroyed.
  void InstallExceptionHandler(std::function<void(const std::exception&)> handler);

  TNotifyEvent OnShow;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDestroy;
  std::function<void(TObject* Sender, TCloseAction& Action)> OnClose;
  std::function<void(TObject* Sender, bool& CanClose)> OnCloseQuery;

  // Used by the application's modal loop.
  void BeginModal();
  bool CloseRequestedAndAllowed();
  void EndModal();
  // Controls that may take the focus, in order.
  std::vector<TControl*> FocusOrder();
  // Called by a control that is being destroyed or hidden.
  void ForgetControl(TControl* control);

 private:
  TModalResult modalResult_ = mrNone;
  bool modal_ = false;
  TControl* activeControl_ = nullptr;
};

}  // namespace norvex::ui
