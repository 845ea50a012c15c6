// The query relay against real servers on loopback, called as the export
// calls it.
#include "host/query_relay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>
#include <optional>
#include <vector>

#include "compress.h"
#include "loopback_server.h"
#include "test_pki.h"

namespace norvex::host {
namespace {

using testing::ClosedLoopbackPort;
using testing::Compress;
using testing::LoopbackServer;
using testing::ServerTls;
using testing::TestPki;

// Filler for every byte past the room the relay is given; a byte that still holds it afterwards
// was never written, which is how the tests see a write beyond the NUL.
constexpr char kGuard = 0x5A;

// NORVEX_CA_FILE for the life of the object.
class ScopedCaFile {
 public:
  // The destructor leaves NORVEX_CA_FILE unset whatever it held before the object was made, so a
  // test that sets it does not leak the CA choice into later tests.
  explicit ScopedCaFile(const std::optional<std::string>& value) { Apply(value); }
  ~ScopedCaFile() { Apply(std::nullopt); }
  ScopedCaFile(const ScopedCaFile&) = delete;
  ScopedCaFile& operator=(const ScopedCaFile&) = delete;

 private:
  // On Windows an empty value given to _putenv_s removes the variable, matching unsetenv on the
  // other platforms.
  static void Apply(const std::optional<std::string>& value) {
#if defined(_WIN32)
    _putenv_s("NORVEX_CA_FILE", value ? value->c_str() : "");
#else
    if (value) {
      setenv("NORVEX_CA_FILE", value->c_str(), 1);
    } else {
      unsetenv("NORVEX_CA_FILE");
    }
#endif
  }
};

// What the host gets back from one call.
struct Saida {
  // Starts at -1, a value neither success (1) nor failure (0), so a Saida the relay never filled
  // cannot pass either expectation.
  std::int32_t resultado = -1;
  // In: the capacity offered to the relay; out: the length the relay reports, which may exceed the
  // capacity.
  std::int32_t tamanho = 0;
  std::string buffer;  // capacity + NUL + guard bytes, filled with kGuard before the call

  // The text up to the first NUL.
  std::string Texto() const { return buffer.substr(0, buffer.find('\0')); }
  // True when every byte from pos to the end still holds kGuard; for a 3-byte answer,
  // IntactoDesde(4) checks everything after the text and its NUL.
  bool IntactoDesde(std::size_t pos) const { return buffer.find_first_not_of(kGuard, pos) == std::string::npos; }
};

// The buffer is capacity bytes for text, one for the NUL and 32 guard bytes: capacity 5 gives 38
// bytes. A negative capacity gives a 33-byte buffer while tamanho still carries the negative
// number.
Saida Enviar(const std::string& url, const char* autorizacao, const char* consulta, std::int32_t capacidade = 4096) {
  Saida s;
  s.buffer.assign(static_cast<std::size_t>(std::max(capacidade, 0)) + 1 + 32, kGuard);
  s.tamanho = capacidade;
  s.resultado = EnviarConsultaFuncional(url.c_str(), autorizacao, consulta, s.buffer.data(), &s.tamanho);
  return s;
}

// A JSON answer long enough for compression to matter.
const std::string& JsonLongo() {
  // Built once, on the first call: "{\"itens\":[0,1,...,499]}", with a comma only before each item
  // after the first.
  static const std::string json = [] {
    std::string s = "{\"itens\":[";
    for (int i = 0; i < 500; ++i) s += (i ? "," : "") + std::to_string(i);
    return s + "]}";
  }();
  return json;
}

// A copy of each request /eco received, kept so assertions can run after the call returns.
struct Recebido {
  std::string method;
  std::string body;
  httplib::Headers headers;
};

class QueryRelayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& r = server_.Routes();
    // The handler runs on the server's side while the test reads recebidos_, so both the push here
    // and Recebidos go through mutex_.
    r.Post("/eco", [this](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard lock(mutex_);
        recebidos_.push_back({req.method, req.body, req.headers});
      }
      res.set_content("{\"ok\":true}", "application/json");
    });
    // Fixed answers: an error status, an empty body, Latin-1 and UTF-8 text, a UTF-8 arrow with no
    // Windows-1252 byte, one long JSON in three compressed framings, and bytes labelled gzip that
    // are not gzip.
    Servir("/erro", 500, "{\"erro\":\"falha interna\"}", "application/json");
    Servir("/vazio", 200, "", "application/json");
    Servir("/latin1", 200, "a\xE7\xE3o \xA9", "text/plain; charset=ISO-8859-1");
    Servir("/utf8", 200, "a\xC3\xA7\xC3\xA3o \xE2\x82\xAC", "application/json");
    Servir("/fora-do-cp1252", 200, "seta \xE2\x86\x92 fim", "text/plain; charset=utf-8");
    Servir("/gzip", 200, Compress(JsonLongo(), 15 + 16), "application/json", "gzip");
    Servir("/deflate", 200, Compress(JsonLongo(), 15), "application/json", "deflate");
    Servir("/deflate-cru", 200, Compress(JsonLongo(), -15), "application/json", "deflate");
    Servir("/gzip-corrompido", 200, "nao e gzip", "application/json", "gzip");
    // A 302 with a body of its own; if the relay followed it, /eco would record a request and the
    // text would not be "movido".
    r.Post("/redireciona", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("/eco", 302);
      res.set_content("movido", "text/plain");
    });
    server_.Start();
  }

  // The lambda captures by value so status, body and the header names outlive this call.
  void Servir(const std::string& path, int status, std::string body, const char* contentType,
              const char* contentEncoding = nullptr) {
    server_.Routes().Post(path, [=](const httplib::Request&, httplib::Response& res) {
      res.status = status;
      if (contentEncoding) res.set_header("Content-Encoding", contentEncoding);
      res.set_content(body, contentType);
    });
  }

  std::vector<Recebido> Recebidos() {
    std::lock_guard lock(mutex_);
    return recebidos_;
  }

  // Fails the test unless exactly one request arrived, and returns an empty Recebido instead of
  // reading from an empty vector.
  Recebido UnicoRecebido() {
    auto all = Recebidos();
    EXPECT_EQ(all.size(), 1u);
    return all.empty() ? Recebido{} : all.front();
  }

  LoopbackServer server_;
  std::mutex mutex_;
  std::vector<Recebido> recebidos_;
};

struct BodyCase {
  const char* consulta;
  std::string body;
};

class QueryRelayBodyTest : public QueryRelayTest, public ::testing::WithParamInterface<BodyCase> {};

// The empty authorization here also checks that no Authorization header is sent.
TEST_P(QueryRelayBodyTest, PostsTheQueryWrappedVerbatimInTheAnsiCodePage) {
  const Saida s = Enviar(server_.Url("/eco"), "", GetParam().consulta);
  ASSERT_EQ(s.resultado, 1);
  EXPECT_EQ(s.Texto(), "{\"ok\":true}");
  const Recebido r = UnicoRecebido();
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.body, GetParam().body);
  EXPECT_EQ(r.headers.find("Content-Type")->second, "application/json");
  EXPECT_EQ(r.headers.count("Authorization"), 0u);
}

// A null query posts the same body as an empty one; quotes and backslashes pass unchanged, so
// "a\"b" leaves a bare quote in the body.
INSTANTIATE_TEST_SUITE_P(
    Queries, QueryRelayBodyTest,
    ::testing::Values(BodyCase{"abc", "{\"query\": \"abc\" }"}, BodyCase{"", "{\"query\": \"\" }"},
                      BodyCase{nullptr, "{\"query\": \"\" }"},
                      // Not escaped: the caller passes text already valid inside a JSON string.
                      BodyCase{"a\\\"b\\\\c", "{\"query\": \"a\\\"b\\\\c\" }"},
                      BodyCase{"a\"b", "{\"query\": \"a\"b\" }"},
                      // Windows-1252 "ação €" travels as the same bytes.
                      BodyCase{"a\xE7\xE3o \x80", "{\"query\": \"a\xE7\xE3o \x80\" }"}));

// Brace, "query" in quotes, colon, space, quote, abc, quote, space, brace:
// 1 + 7 + 1 + 1 + 1 + 3 + 1 + 1 + 1 bytes, nothing added around them.
TEST_F(QueryRelayTest, BodyOfQueryAbcIsSeventeenBytesWithNothingAround) {
  ASSERT_EQ(Enviar(server_.Url("/eco"), nullptr, "abc").resultado, 1);
  const Recebido r = UnicoRecebido();
  EXPECT_EQ(r.body.size(), 17u);
  // The declared length must agree with the 17 bytes actually received.
  EXPECT_EQ(r.headers.find("Content-Length")->second, "17");
}

TEST_F(QueryRelayTest, AuthorizationIsSentExactlyWhenGiven) {
  ASSERT_EQ(Enviar(server_.Url("/eco"), "Bearer eyJhbGciOi.abc", "x").resultado, 1);
  ASSERT_EQ(Enviar(server_.Url("/eco"), "", "x").resultado, 1);
  ASSERT_EQ(Enviar(server_.Url("/eco"), nullptr, "x").resultado, 1);
  const auto r = Recebidos();
  ASSERT_EQ(r.size(), 3u);
  ASSERT_EQ(r[0].headers.count("Authorization"), 1u);
  EXPECT_EQ(r[0].headers.find("Authorization")->second, "Bearer eyJhbGciOi.abc");
  EXPECT_EQ(r[1].headers.count("Authorization"), 0u);
  EXPECT_EQ(r[2].headers.count("Authorization"), 0u);
}

// A CR LF inside the authorization makes the call fail before anything reaches the server, so
// recebidos_ stays empty.
TEST_F(QueryRelayTest, AuthorizationThatWouldInjectHeadersIsNotSent) {
  const Saida s = Enviar(server_.Url("/eco"), "Bearer x\r\nX-Injetado: 1", "x");
  EXPECT_EQ(s.resultado, 0);
  EXPECT_TRUE(Recebidos().empty());
}

// 24 is the length of {"erro":"falha interna"}: the 500 status does not turn the call into a
// failure.
TEST_F(QueryRelayTest, ErrorStatusIsHandedBackLikeSuccess) {
  const Saida s = Enviar(server_.Url("/erro"), "", "x");
  EXPECT_EQ(s.resultado, 1);
  EXPECT_EQ(s.Texto(), "{\"erro\":\"falha interna\"}");
  EXPECT_EQ(s.tamanho, 24);
}

// Only the redirect's own body comes back, and /eco never being hit shows the Location was not
// followed.
TEST_F(QueryRelayTest, RedirectIsNotFollowed) {
  const Saida s = Enviar(server_.Url("/redireciona"), "", "x");
  EXPECT_EQ(s.resultado, 1);
  EXPECT_EQ(s.Texto(), "movido");
  EXPECT_TRUE(Recebidos().empty());
}

struct AnswerCase {
  const char* path;
  std::string ansi;  // what the host's buffer receives
};

class QueryRelayAnswerTest : public QueryRelayTest, public ::testing::WithParamInterface<AnswerCase> {};

// The reported length is the converted text's, and the guard right after the NUL must be
// untouched, so nothing past the text and its terminator was written.
TEST_P(QueryRelayAnswerTest, DecodesTheBodyAndCopiesItOutInTheAnsiCodePage) {
  const Saida s = Enviar(server_.Url(GetParam().path), "", "x");
  ASSERT_EQ(s.resultado, 1);
  EXPECT_EQ(s.Texto(), GetParam().ansi);
  EXPECT_EQ(s.tamanho, static_cast<std::int32_t>(GetParam().ansi.size()));
  EXPECT_TRUE(s.IntactoDesde(GetParam().ansi.size() + 1));
}

// UTF-8 "ação €" arrives as Windows-1252 bytes with € as 0x80; the arrow has no such byte and
// becomes "?"; the three compressed routes all inflate to JsonLongo.
INSTANTIATE_TEST_SUITE_P(Answers, QueryRelayAnswerTest,
                         ::testing::Values(AnswerCase{"/latin1", "a\xE7\xE3o \xA9"},
                                           AnswerCase{"/utf8", "a\xE7\xE3o \x80"},
                                           AnswerCase{"/fora-do-cp1252", "seta ? fim"},
                                           AnswerCase{"/gzip", JsonLongo()},
                                           AnswerCase{"/deflate", JsonLongo()},
                                           AnswerCase{"/deflate-cru", JsonLongo()}));

// An empty body still counts as success: length 0, only the NUL written.
TEST_F(QueryRelayTest, EmptyBodyGivesEmptyText) {
  const Saida s = Enviar(server_.Url("/vazio"), "", "x", 8);
  EXPECT_EQ(s.resultado, 1);
  EXPECT_EQ(s.tamanho, 0);
  EXPECT_EQ(s.buffer[0], '\0');
  EXPECT_TRUE(s.IntactoDesde(1));
}

// With capacity 0 not even the NUL is written, yet tamanho reports all 24 bytes so the caller can
// learn how much room the text needs.
TEST_F(QueryRelayTest, CapacityZeroCopiesNothingAndReportsTheFullLength) {
  const Saida s = Enviar(server_.Url("/erro"), "", "x", 0);
  EXPECT_EQ(s.resultado, 1);
  EXPECT_EQ(s.tamanho, 24);
  EXPECT_TRUE(s.IntactoDesde(0));
}

// Capacity counts text bytes only: 5 gives "{\"err", the NUL goes in the sixth byte, guards hold
// from index 6, and tamanho still reports 24.
TEST_F(QueryRelayTest, SmallBufferReceivesTheStartOfTheText) {
  const Saida s = Enviar(server_.Url("/erro"), "", "x", 5);
  EXPECT_EQ(s.resultado, 1);
  EXPECT_EQ(s.tamanho, 24);
  EXPECT_EQ(s.buffer.substr(0, 6), std::string("{\"erro", 5) + '\0');
  EXPECT_TRUE(s.IntactoDesde(6));
}

// A body that fails to inflate is a failure with empty text, not the raw bytes handed back.
TEST_F(QueryRelayTest, DamagedCompressedBodyIsAFailure) {
  const Saida s = Enviar(server_.Url("/gzip-corrompido"), "", "x", 8);
  EXPECT_EQ(s.resultado, 0);
  EXPECT_EQ(s.tamanho, 0);
  EXPECT_EQ(s.buffer[0], '\0');
}

// A closed port, an empty string, a bare scheme, non-URL text, an unresolvable name, a file URL
// and a null pointer must each give 0, length 0 and only the NUL written.
TEST(QueryRelayFailureTest, RequestThatCannotBeMadeGivesZeroAndEmptyText) {
  const std::string closed = "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/";
  for (const char* url : {closed.c_str(), "", "http://", "nao e uma url", "http://nome.invalid/",
                          "file:///etc/hostname", static_cast<const char*>(nullptr)}) {
    // Built by hand instead of through Enviar because the URL may be null, which Enviar's
    // std::string parameter cannot take.
    Saida s;
    s.buffer.assign(16 + 1 + 32, kGuard);
    s.tamanho = 16;
    s.resultado = EnviarConsultaFuncional(url, "", "abc", s.buffer.data(), &s.tamanho);
    const std::string shown = url ? url : "(null)";
    EXPECT_EQ(s.resultado, 0) << shown;
    EXPECT_EQ(s.tamanho, 0) << shown;
    EXPECT_EQ(s.buffer[0], '\0') << shown;
    EXPECT_TRUE(s.IntactoDesde(1)) << shown;
  }
}

// A null buffer still gets tamanho zeroed; a null length pointer leaves all four buffer bytes
// untouched, not even a NUL.
TEST(QueryRelayFailureTest, NullBufferOrLengthIsNeverTouched) {
  const std::string closed = "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/";
  std::int32_t tamanho = 10;
  EXPECT_EQ(EnviarConsultaFuncional(closed.c_str(), "", "", nullptr, &tamanho), 0);
  EXPECT_EQ(tamanho, 0);
  char buffer[4] = {kGuard, kGuard, kGuard, kGuard};
  EXPECT_EQ(EnviarConsultaFuncional(closed.c_str(), "", "", buffer, nullptr), 0);
  EXPECT_EQ(std::string(buffer, 4), std::string(4, kGuard));
}

// HTTPS: the relay trusts the system's store, or the CA file named by
// NORVEX_CA_FILE when it is set.
struct TrustCase {
  const char* name;
  // Selects NORVEX_CA_FILE for the case; resultado is the outcome expected under that choice.
  int ca;  // 0: test CA in NORVEX_CA_FILE, 1: unrelated CA, 2: variable unset
  std::int32_t resultado;
};

class QueryRelayTlsTest : public ::testing::TestWithParam<TrustCase> {};

// The server presents a certificate from the test PKI, so only the case naming that CA may
// succeed; both the unrelated CA and the system store must refuse the peer.
TEST_P(QueryRelayTlsTest, PeerIsVerified) {
  const TestPki& pki = TestPki::Shared();
  LoopbackServer server(ServerTls{pki.serverCertFile, pki.serverKeyFile, {}});
  server.Routes().Post("/consulta", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content("seguro: " + req.body, "text/plain");
  });
  server.Start();
  const int ca = GetParam().ca;
  // Set before the call and removed when env goes out of scope at the end of the test body.
  ScopedCaFile env(ca == 0   ? std::optional<std::string>(pki.caFile.string())
                   : ca == 1 ? std::optional<std::string>(pki.otherCaFile.string())
                             : std::nullopt);

  const Saida s = Enviar(server.Url("/consulta"), "", "abc", 64);
  EXPECT_EQ(s.resultado, GetParam().resultado);
  // On success the server echoes the posted body after "seguro: "; on failure the text must be
  // empty.
  EXPECT_EQ(s.Texto(), s.resultado == 1 ? "seguro: {\"query\": \"abc\" }" : "");
}

INSTANTIATE_TEST_SUITE_P(Trust, QueryRelayTlsTest,
                         ::testing::Values(TrustCase{"TrustedThroughEnvironment", 0, 1},
                                           TrustCase{"UnrelatedCa", 1, 0}, TrustCase{"SystemStore", 2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace norvex::host
