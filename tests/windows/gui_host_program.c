/*
 * A 32-bit Windows point-of-sale host with a main window of its own, as a
 * till program is: that window is active when it calls an export of
 * Norvex.dll, and the export's window must behave as its modal dialog.
 *
 * While the call runs, a watcher thread looks at the windows of the calling
 * thread: it checks the export's window (owned by the host's window, centred
 * over it, active with the keyboard focus inside, no taskbar entry of its
 * own, the host's window disabled), prints where it is on the screen (for the
 * screenshot) and presses Enter on the message boxes it opens, as the cashier
 * does. After the call the host's window must take input and be active again.
 *
 * Usage: gui_host_program <Norvex.dll> pix <valor> <indicePSP> <numeroVenda>
 *        gui_host_program <Norvex.dll> tef <valor> <formaPagamento>
 * Prints "janela: x y largura altura" when the export's window has settled,
 * the export's result ("get_pix -> N", "tef_ccr_cdb -> N" and the fields it
 * handed back) and "N passed, N failed"; exits 0 when every check passed.
 */
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

typedef int32_t(__cdecl* GetPixFn)(double, int32_t, int32_t, int32_t, const char*);
typedef int32_t(__cdecl* TefCcrCdbFn)(double, const char*, const char*, char*, char*, char*, char*,
                                      char*, int32_t*, int32_t*, int32_t*, int32_t*, int32_t*,
                                      int32_t*);

static int passed, failed;

static void check(int ok, const char* what, ...) {
  va_list args;
  va_start(args, what);
  if (ok) {
    passed++;
  } else {
    failed++;
    fputs("FAILED: ", stdout);
    vprintf(what, args);
    fputc('\n', stdout);
  }
  va_end(args);
  fflush(stdout);
}

/* ------------------------------------------------------------ the host's window */

static HWND host;
static DWORD host_thread;

static LRESULT CALLBACK host_proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(w, &ps);
    TextOutA(dc, 20, 20, "Caixa 01 - venda em andamento", 29);
    EndPaint(w, &ps);
    return 0;
  }
  return DefWindowProcA(w, msg, wp, lp);
}

static void create_host_window(void) {
  WNDCLASSA wc = {0};
  wc.lpfnWndProc = host_proc;
  wc.hInstance = GetModuleHandleA(NULL);
  wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
  wc.lpszClassName = "NorvexTesteCaixa";
  wc.hCursor = LoadCursor(NULL, IDC_ARROW);
  RegisterClassA(&wc);
  host = CreateWindowExA(WS_EX_APPWINDOW, wc.lpszClassName, "Caixa de teste", WS_OVERLAPPEDWINDOW, 190, 100,
                         900, 820, NULL, NULL, wc.hInstance, NULL);
  ShowWindow(host, SW_SHOWNORMAL);
  UpdateWindow(host);
  SetForegroundWindow(host);
  SetActiveWindow(host);
  MSG m;
  while (PeekMessageA(&m, NULL, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
  host_thread = GetCurrentThreadId();
}

/* ------------------------------------------------------------ the watcher */

enum { kMaxWindows = 32, kSettledPolls = 5 };

static volatile LONG call_done;
static HWND dialog;             /* the export's window, owned by the host's */
static int dialog_polls;        /* consecutive polls it was seen */
static int dialog_checked;
static int host_disabled_seen;  /* the host's window was disabled while it was open */
static int nested_seen;         /* message boxes owned by the export's window */
static HWND answered[kMaxWindows];
static int answered_count;

struct windows_of_thread {
  HWND list[kMaxWindows];
  int count;
};

static BOOL CALLBACK collect(HWND w, LPARAM lp) {
  struct windows_of_thread* found = (struct windows_of_thread*)lp;
  if (IsWindowVisible(w) && found->count < kMaxWindows) found->list[found->count++] = w;
  return TRUE;
}

static int centre_of(const RECT* r, int axis) { return axis ? (r->top + r->bottom) / 2 : (r->left + r->right) / 2; }

static int is_inside(HWND inner, HWND outer) { return inner == outer || IsChild(outer, inner); }

/* The export's window once it has settled on the screen. */
static void check_dialog(HWND w) {
  RECT d, h;
  GetWindowRect(w, &d);
  GetWindowRect(host, &h);
  GUITHREADINFO gui;
  memset(&gui, 0, sizeof gui);
  gui.cbSize = sizeof gui;
  GetGUIThreadInfo(host_thread, &gui);

  printf("janela: %ld %ld %ld %ld\n", d.left, d.top, d.right - d.left, d.bottom - d.top);
  check(!IsWindowEnabled(host), "the host's window is disabled while the export's window is open");
  check(GetWindow(w, GW_OWNER) == host, "the export's window is owned by the host's window");
  check((GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_APPWINDOW) == 0,
        "the export's window asks for no taskbar button of its own");
  check(abs(centre_of(&d, 0) - centre_of(&h, 0)) <= 2 && abs(centre_of(&d, 1) - centre_of(&h, 1)) <= 2,
        "the export's window is centred over the host's (%ld,%ld %ldx%ld over %ld,%ld %ldx%ld)", d.left, d.top,
        d.right - d.left, d.bottom - d.top, h.left, h.top, h.right - h.left, h.bottom - h.top);
  check(gui.hwndActive == w, "the export's window is the active window (active %p, window %p)", (void*)gui.hwndActive,
        (void*)w);
  check(gui.hwndFocus != NULL && is_inside(gui.hwndFocus, w), "the keyboard focus is inside the export's window");
  check(GetForegroundWindow() == w, "the export's window is in the foreground");
}

/* A message box of the export's window: checked, then answered with Enter. */
static void answer_box(HWND box) {
  for (int i = 0; i < answered_count; i++)
    if (answered[i] == box) return;
  if (answered_count == kMaxWindows) return;
  answered[answered_count++] = box;
  nested_seen++;
  /* The box is seen as soon as it is shown; its owner is disabled just after. */
  for (int i = 0; i < 20 && IsWindowEnabled(dialog); i++) Sleep(50);
  check(!IsWindowEnabled(dialog), "the export's window is disabled while its message box is open");
  PostMessageA(box, WM_KEYDOWN, VK_RETURN, 1);
  PostMessageA(box, WM_CHAR, '\r', 1);
  PostMessageA(box, WM_KEYUP, VK_RETURN, (LPARAM)0xC0000001u);
}

static DWORD WINAPI watch(LPVOID unused) {
  (void)unused;
  while (!call_done) {
    Sleep(100);
    struct windows_of_thread found = {{0}, 0};
    EnumThreadWindows(host_thread, collect, (LPARAM)&found);
    int dialog_visible = 0;
    for (int i = 0; i < found.count; i++) {
      HWND w = found.list[i], owner = GetWindow(w, GW_OWNER);
      if (w == host) continue;
      if (owner == host && (!dialog || w == dialog)) {
        dialog = w;
        dialog_visible = 1;
        if (!IsWindowEnabled(host)) host_disabled_seen = 1;
      } else if (dialog && owner == dialog && dialog_checked) {
        answer_box(w);
      }
    }
    dialog_polls = dialog_visible ? dialog_polls + 1 : 0;
    if (dialog_polls == kSettledPolls && !dialog_checked) {
      dialog_checked = 1;
      check_dialog(dialog);
    }
  }
  return 0;
}

/* ------------------------------------------------------------ the calls */

static void after_call(const char* what) {
  check(dialog != NULL && dialog_checked, "%s: its window was seen, owned by the host's window", what);
  check(host_disabled_seen, "%s: the host's window was disabled during the call", what);
  check(IsWindowEnabled(host), "%s: the host's window takes input again after the call", what);
  check(GetActiveWindow() == host, "%s: the host's window is active again after the call", what);
  check(GetForegroundWindow() == host, "%s: the host's window is in the foreground again after the call", what);
}

static int run_pix(HMODULE dll, char** args) {
  GetPixFn get_pix = (GetPixFn)GetProcAddress(dll, "get_pix");
  check(get_pix != NULL, "GetProcAddress(get_pix)");
  if (!get_pix) return 0;
  const int32_t result = get_pix(atof(args[0]), atoi(args[1]), 0, atoi(args[2]), "?");
  printf("get_pix -> %d\n", result);
  return 1;
}

static void print_field(const char* name, const char* text, int32_t length) {
  printf("%s (%d): %s\n", name, length, text);
}

static int run_tef(HMODULE dll, char** args) {
  TefCcrCdbFn tef_ccr_cdb = (TefCcrCdbFn)GetProcAddress(dll, "tef_ccr_cdb");
  check(tef_ccr_cdb != NULL, "GetProcAddress(tef_ccr_cdb)");
  if (!tef_ccr_cdb) return 0;
  static char via1[8192], via2[8192], nsu[64], rede[64], cnpj[64];
  int32_t l1 = sizeof via1 - 1, l2 = sizeof via2 - 1, ln = sizeof nsu - 1, lr = sizeof rede - 1,
          lc = sizeof cnpj - 1, centavos = -1;
  const int32_t result =
      tef_ccr_cdb(atof(args[0]), args[1], "", via1, via2, nsu, rede, cnpj, &l1, &l2, &ln, &lr, &lc, &centavos);
  printf("tef_ccr_cdb -> %d\n", result);
  print_field("comprovante1aVia", via1, l1);
  print_field("comprovante2aVia", via2, l2);
  print_field("nsu", nsu, ln);
  print_field("rede", rede, lr);
  print_field("cnpjCredenciadora", cnpj, lc);
  printf("valorCentavos: %d\n", centavos);
  return 1;
}

int main(int argc, char** argv) {
  const int pix = argc == 6 && strcmp(argv[2], "pix") == 0;
  const int tef = argc == 5 && strcmp(argv[2], "tef") == 0;
  if (!pix && !tef) {
    fprintf(stderr,
            "usage: %s <Norvex.dll> pix <valor> <indicePSP> <numeroVenda>\n"
            "       %s <Norvex.dll> tef <valor> <formaPagamento>\n",
            argv[0], argv[0]);
    return 2;
  }
  setvbuf(stdout, NULL, _IONBF, 0);
  HMODULE dll = LoadLibraryA(argv[1]);
  check(dll != NULL, "LoadLibrary(%s): error %lu", argv[1], GetLastError());
  if (!dll) return 1;
  create_host_window();
  check(GetActiveWindow() == host, "the host's window is active before the call");

  HANDLE watcher = CreateThread(NULL, 0, watch, NULL, 0, NULL);
  const char* what = pix ? "get_pix" : "tef_ccr_cdb";
  const int called = pix ? run_pix(dll, argv + 3) : run_tef(dll, argv + 3);
  InterlockedExchange(&call_done, 1);
  WaitForSingleObject(watcher, INFINITE);
  CloseHandle(watcher);
  if (called) after_call(what);
  if (pix) check(nested_seen > 0, "get_pix: the success message was shown over the sale window");

  DestroyWindow(host);
  check(FreeLibrary(dll) != 0, "FreeLibrary");
  printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 && passed > 0 ? 0 : 1;
}
