// Controls driven the way an operator drives them: keys, clicks, selections.
#include "headless_fixture.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace norvex::ui::testing {
namespace {

// One form per test; Run queues the test's steps as a single scripted step and closes the form
// after them.
class ControlsTest : public HeadlessTest {
 protected:
  // Runs `steps` inside the modal loop of `form`, then closes it.
  void Run(const std::function<void()>& steps) {
    ui->Then([&] {
      steps();
      // Close ends the modal loop so Run returns; steps is captured by reference, which holds
      // because Run waits for ShowModal.
      form.Close();
    });
    form.ShowModal();
  }
  TForm form;
};

TEST_F(ControlsTest, FoundByNameThroughNestedParents) {
  auto* panel = form.Create<TPanel>("pnl");
  auto* inner = form.Create<TGroupBox>("gb", panel);
  auto* edit = form.Create<TEdit>("edNome", inner);
  EXPECT_EQ(form.Find<TEdit>("edNome"), edit);
  // Find matches both name and type: the right name with the wrong type gives nullptr.
  EXPECT_EQ(form.Find<TButton>("edNome"), nullptr);
  EXPECT_EQ(edit->Parent(), inner);
  EXPECT_EQ(edit->Form(), &form);
  panel->SetVisible(false);
  // Only the panel was hidden, yet its descendant edit is neither showing nor focusable.
  EXPECT_FALSE(edit->Showing());
  EXPECT_FALSE(edit->CanFocus());
  form.DestroyComponent(panel);
  // Destroying the panel leaves the group box alive but without a parent.
  EXPECT_TRUE(inner->Parent() == nullptr);
}

TEST_F(ControlsTest, EditTypingBackspaceCaretAndChangeEvents) {
  auto* edit = form.Create<TEdit>("ed");
  auto* other = form.Create<TEdit>("outro");
  std::vector<std::string> changes;
  std::vector<std::string> focus;
  edit->OnChange = [&](TObject*) { changes.push_back(edit->Text()); };
  edit->OnEnter = [&](TObject*) { focus.push_back("enter"); };
  edit->OnExit = [&](TObject*) { focus.push_back("exit"); };
  // Setting key to 0 drops the character, so "x" neither changes the text nor fires OnChange.
  edit->OnKeyPress = [](TObject*, char32_t& key) {
    if (key == 'x') key = 0;  // filtered
  };
  Run([&] {
    ui->Type("outro", "a");
    ui->Type("ed", "aç x1");
    // After "aç 1", Left puts the caret before "1", Backspace removes the space giving "aç1", Home
    // moves to the start, and "Z" gives "Zaç1".
    ui->PressKey(vkLeft);
    ui->PressKey(vkBack);
    ui->PressKey(vkHome);
    ui->Type("ed", "Z");
    ui->Type("outro", "b");
  });
  EXPECT_EQ(edit->Text(), "Zaç1");
  EXPECT_EQ(other->Text(), "ab");
  EXPECT_EQ(changes, (std::vector<std::string>{"a", "aç", "aç ", "aç 1", "aç1", "Zaç1"}));
  // The first edit gets the focus when the form shows.
  EXPECT_EQ(focus, (std::vector<std::string>{"enter", "exit", "enter", "exit"}));
}

TEST_F(ControlsTest, EditMaxLengthPasswordAndReadOnly) {
  auto* pin = form.Create<TEdit>("edSenha");
  pin->PasswordChar = '*';
  pin->MaxLength = 4;
  auto* fixed = form.Create<TEdit>("edFixo");
  fixed->SetText("fixo");
  fixed->ReadOnly = true;
  Run([&] {
    ui->Type("edSenha", "123456");
    ui->Type("edFixo", "abc");
    ui->PressKey(vkBack);
  });
  // MaxLength 4 keeps the first four of six typed digits; DisplayText shows one PasswordChar per
  // character, and the read-only edit refused both typing and Backspace.
  EXPECT_EQ(pin->Text(), "1234");
  EXPECT_EQ(pin->DisplayText(), "****");
  EXPECT_EQ(fixed->Text(), "fixo");
}

struct MaskCase {
  const char* mask;
  const char* typed;
  const char* expected;
};

class EditMaskTest : public ControlsTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(EditMaskTest, LiteralsAreWrittenAndWrongCharactersRefused) {
  auto* edit = form.Create<TEdit>("ed");
  edit->EditMask = GetParam().mask;
  Run([&] { ui->Type("ed", GetParam().typed); });
  EXPECT_EQ(edit->Text(), GetParam().expected);
}

// "0" slots take digits and literals are inserted unasked; in "0131a00x" the "a" and "x" are
// refused, giving "01310-0"; "L" slots store letters in upper case; input past the mask is
// dropped, so "123" gives "12".
INSTANTIATE_TEST_SUITE_P(Masks, EditMaskTest,
                         ::testing::Values(MaskCase{"00000-000", "01310100", "01310-100"},
                                           MaskCase{"00000-000", "0131a00x", "01310-0"},
                                           MaskCase{"00.000.000/0000-00", "12345678000195", "12.345.678/0001-95"},
                                           MaskCase{"LL-00", "ab12", "AB-12"},
                                           MaskCase{"00", "123", "12"}));

TEST_F(ControlsTest, ListBoxArrowsAndFirstCharacterSearchFireOnClick) {
  auto* list = form.Create<TListBox>("lbOpcoes");
  list->Items().Assign({"1 - Crédito", "2 - Débito", "3 - Voucher"});
  std::vector<int> clicks;
  list->OnClick = [&](TObject*) { clicks.push_back(list->ItemIndex()); };
  Run([&] {
    list->SetFocus();
    list->SetItemIndex(0);  // programmatic: no event
    ui->PressKey(vkDown);
    ui->PressKey(vkDown);
    ui->PressKey(vkDown);  // already last: nothing
    ui->Type("lbOpcoes", "1");
    ui->Select("lbOpcoes", 1);
  });
  // Down to 1, Down to 2, the third Down does nothing, "1" jumps to the item starting with it
  // (index 0), and Select picks 1.
  EXPECT_EQ(clicks, (std::vector<int>{1, 2, 0, 1}));
}

TEST_F(ControlsTest, ComboRadioCheckAndSpin) {
  auto* combo = form.Create<TComboBox>("cbPSP");
  combo->Items().Assign({"Shipay", "Banco do Brasil", "Itaú"});
  auto* radio = form.Create<TRadioGroup>("rgTipo");
  radio->Items().Assign({"PFX", "Chave/Certificado"});
  auto* check = form.Create<TCheckBox>("cbManual");
  auto* spin = form.Create<TSpinEdit>("seNivel");
  spin->MinValue = 0;
  spin->MaxValue = 4;
  int comboChanges = 0, radioClicks = 0, checkClicks = 0, spinChanges = 0;
  combo->OnChange = [&](TObject*) { ++comboChanges; };
  radio->OnClick = [&](TObject*) { ++radioClicks; };
  check->OnClick = [&](TObject*) { ++checkClicks; };
  spin->OnChange = [&](TObject*) { ++spinChanges; };
  Run([&] {
    ui->Select("cbPSP", 2);
    ui->Select("rgTipo", 1);
    ui->Click("cbManual");
    check->SetChecked(true);  // same value: no event
    spin->SetFocus();
    // From 0, four presses reach MaxValue 4; the last two are clamped without OnChange, so
    // spinChanges is 4.
    for (int i = 0; i < 6; ++i) ui->PressKey(vkUp);
  });
  EXPECT_EQ(combo->Text(), "Itaú");
  EXPECT_EQ(comboChanges, 1);
  EXPECT_EQ(radio->ItemIndex(), 1);
  EXPECT_EQ(radioClicks, 1);
  EXPECT_TRUE(check->Checked());
  EXPECT_EQ(checkClicks, 1);
  EXPECT_EQ(spin->Value(), 4);
  EXPECT_EQ(spinChanges, 4);
  combo->Items().Clear();
  // Clearing the items also resets the selection to -1.
  EXPECT_EQ(combo->ItemIndex(), -1);
}

TEST_F(ControlsTest, GridSelectionCanBeRefused) {
  auto* grid = form.Create<TStringGrid>("sgItens");
  grid->SetColCount(3);
  grid->SetRowCount(3);
  grid->SetCells(0, 0, "EAN");
  grid->SetCells(0, 2, "0123456789012");
    Run([&] {
    grid->SetFocus();
    ui->PressKey(vkDown);
    ui->PressKey(vkDown);  // past the last row: stays
  });
  EXPECT_EQ(grid->Row(), 2);
  // Cells takes the column first and the row second, as SetCells(0, 2, ...) read back at row 2
  // shows.
  EXPECT_EQ(grid->Cells(0, grid->Row()), "0123456789012");
  grid->OnSelectCell = [](TObject*, int, int, bool& can) { can = false; };
  // The handler sets can to false, so SelectCell leaves the row at 2.
  grid->SelectCell(0, 1);
  EXPECT_EQ(grid->Row(), 2);
  // Column 5 is past the three columns, so Cells throws std::out_of_range.
  EXPECT_THROW(grid->Cells(5, 0), std::out_of_range);
}

TEST_F(ControlsTest, PageControlShowsOnlyTheActiveSheet) {
  auto* pages = form.Create<TPageControl>("pgPrincipal");
  auto* config = form.Create<TTabSheet>("tsConfiguracao", pages);
  auto* tests = form.Create<TTabSheet>("tsTestes", pages);
  auto* edit = form.Create<TEdit>("edNaPagina", tests);
  pages->SetActivePage(config);
  int changes = 0;
  bool allow = false;
  pages->OnChanging = [&](TObject*, bool& ok) { ok = allow; };
  pages->OnChange = [&](TObject*) { ++changes; };
  // The edit sits on the sheet that is not active, so it is not showing before the form opens.
  EXPECT_FALSE(edit->Showing());
  Run([&] {
    ui->Select("pgPrincipal", 1);  // refused
    EXPECT_EQ(pages->ActivePage(), config);
    allow = true;
    ui->Select("pgPrincipal", 1);
    ui->Type("edNaPagina", "ok");
    pages->SetActivePageIndex(0);  // the focused edit is now hidden
    EXPECT_EQ(form.ActiveControl(), nullptr);
  });
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(edit->Text(), "ok");
  EXPECT_EQ(pages->PageCount(), 2);
}

TEST_F(ControlsTest, EnterClicksTheDefaultButtonAndTabMovesFocus) {
  auto* edit = form.Create<TEdit>("ed");
  auto* ok = form.Create<TButton>("btOK");
  ok->Default = true;
  ok->ModalResult = mrOk;
  auto* cancel = form.Create<TButton>("btCancelar");
  cancel->Cancel = true;
  cancel->ModalResult = mrCancel;
  ui->Then([&] {
    ui->Type("ed", "x");
    ui->PressKey(vkTab);
    EXPECT_EQ(form.ActiveControl(), ok);
    ui->PressKey(vkTab, ssShift);
    EXPECT_EQ(form.ActiveControl(), edit);
    // Enter in the edit clicks the Default button, whose ModalResult closes the form with mrOk.
    ui->PressKey(vkReturn);
  });
  EXPECT_EQ(form.ShowModal(), mrOk);
  // The same form is shown again; ESC clicks the Cancel button, giving mrCancel.
  ui->Then([&] { ui->PressKey(vkEscape); });
  EXPECT_EQ(form.ShowModal(), mrCancel);
  ok->SetEnabled(false);
  ui->Then([&] { ui->PressKey(vkReturn); });  // a disabled default button does nothing
  // Needed because the disabled default button leaves the loop running; the form is closed
  // directly instead.
  ui->Then([&] { form.SetModalResult(mrAbort); });
  EXPECT_EQ(form.ShowModal(), mrAbort);
}

TEST_F(ControlsTest, AlignPlacesChildren) {
  form.SetBounds(0, 0, 400, 300);
  auto* top = form.Create<TPanel>("top");
  top->SetHeight(40);
  top->SetAlign(TAlign::alTop);
  auto* bottom = form.Create<TPanel>("bottom");
  bottom->SetHeight(30);
  bottom->SetAlign(TAlign::alBottom);
  auto* right = form.Create<TMemo>("right");
  right->SetWidth(100);
  right->SetAlign(TAlign::alRight);
  auto* client = form.Create<TListBox>("client");
  client->SetAlign(TAlign::alClient);
  // On 400×300: top takes 0–40 at full width, bottom starts at 300−30 = 270, right gets left
  // 400−100 = 300 and height 270−40 = 230, and the client fills the remaining 300×230 at (0, 40).
  form.Realign();
  EXPECT_EQ(top->Width(), 400);
  EXPECT_EQ(bottom->Top(), 270);
  EXPECT_EQ(right->Left(), 300);
  EXPECT_EQ(right->Height(), 230);
  EXPECT_EQ(client->Left(), 0);
  EXPECT_EQ(client->Top(), 40);
  EXPECT_EQ(client->Width(), 300);
  EXPECT_EQ(client->Height(), 230);
}

TEST_F(ControlsTest, ProgressDateAndStrings) {
  auto* bar = form.Create<TProgressBar>("pb");
  bar->SetPosition(150);
  // Position is clamped to 0..100: 150 becomes 100, and −3 becomes 0.
  EXPECT_EQ(bar->Position(), 100);
  bar->SetPosition(-3);
  EXPECT_EQ(bar->Position(), 0);
  auto* date = form.Create<TDateTimePicker>("dt");
  date->SetDateTime(45000.75);  // 2023-03-15 18:00
  EXPECT_EQ(date->ValueText(), "15/03/2023");
  date->Kind = TDateTimePicker::TKind::dtkTime;
  EXPECT_EQ(date->ValueText(), "18:00:00");
  auto* memo = form.Create<TMemo>("mLog");
  memo->Lines().SetText("a\r\nb\nc");
  EXPECT_EQ(memo->Lines().Count(), 3);
  // SetText splits on both CRLF and LF; Text joins the lines with CRLF and ends with one.
  EXPECT_EQ(memo->Lines().Text(), "a\r\nb\r\nc\r\n");
  EXPECT_THROW(memo->Lines().Delete(3), std::out_of_range);
}

// Runs without HeadlessTest: layout needs no renderer or clock.
TEST(PageControlLayout, SheetsFillThePageControlBelowTheTabs) {
  TForm form;
  auto* pages = form.Create<TPageControl>("pages");
  auto* sheet = form.Create<TTabSheet>("sheet", pages);
  auto* bottom = form.Create<TPanel>("bottom", sheet);
  bottom->SetAlign(TAlign::alBottom);
  bottom->SetHeight(40);
  auto* client = form.Create<TPanel>("client", sheet);
  client->SetAlign(TAlign::alClient);
  pages->SetBounds(8, 0, 400, 300);
  form.Realign();
  EXPECT_EQ(sheet->Width(), 400);
  // The sheet keeps the page control's full width and loses kPageTabHeight of its 300 height; the
  // bottom panel's top is measured inside the sheet.
  EXPECT_EQ(sheet->Height(), 300 - kPageTabHeight);
  EXPECT_EQ(bottom->Top(), 300 - kPageTabHeight - 40);
  EXPECT_EQ(client->Height(), 300 - kPageTabHeight - 40);
  EXPECT_EQ(client->Width(), 400);
}

}  // namespace
}  // namespace norvex::ui::testing
