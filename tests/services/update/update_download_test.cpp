// Downloads from a loopback https server (a certificate made at test time, given to the
// transport as its CA file) through the real libcurl transport.

#define CPPHTTPLIB_OPENSSL_SUPPORT
#include <httplib.h>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <thread>

#include "platform/net/curl_http_transport.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "services/update/update_fixture.h"
#include "services/update/update_installer.h"

namespace vorn::services::update {
namespace {

using namespace testing;
using std::string;

// Each test gets its own server, folder tree, executor and transport, while the certificate folder
// is shared by the whole suite. A test may change signature or add a route, then call download(),
// which drives the installer until the transfer ends and returns plain values to check.
class UpdateDownloadTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new fs::path(fs::temp_directory_path() / ("vorn-download-cert-" + platform::crypto::randomUUID()));
    fs::create_directories(*folder_);
    // The certificate is self-signed, so the same cert.pem can serve as server certificate and as
    // CA file. The subjectAltName entry carries the IP because the URLs name the host by address,
    // and -nodes leaves the key without a passphrase so the server can load it unattended.
    string command = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 -subj /CN=127.0.0.1"
                     " -addext subjectAltName=IP:127.0.0.1 -keyout '" + (*folder_ / "key.pem").string() + "' -out '" +
                     (*folder_ / "cert.pem").string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    fs::remove_all(*folder_, ec);
    delete folder_;
  }

  UpdateDownloadTest() : server((*folder_ / "cert.pem").c_str(), (*folder_ / "key.pem").c_str()) {
    fs::create_directories(root);
    fs::permissions(root, fs::perms::owner_all);
    payload.resize(300000);
    // Since 7 is odd, the bytes run through all 256 values before repeating, so a lost or shifted
    // piece shows up when contents are compared.
    for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<char>(i * 7);
    server.Get("/r/Vorn.tar.zst", [&](const httplib::Request&, httplib::Response& r) {
      r.set_content(payload, "application/octet-stream");
    });
    // The handlers capture this and read signature on each request, so a test may replace it after
    // construction as long as it does so before downloading.
    server.Get("/r/Vorn.tar.zst.sig", [&](const httplib::Request&, httplib::Response& r) {
      r.set_content(signature, "text/plain");
    });
    server.Get("/r/unannounced", [&](const httplib::Request&, httplib::Response& r) {
      // Chunked transfer sends no Content-Length. The 300000 bytes go out as four pieces of 65536
      // and one of 37856; the call at offset 300000 then ends the stream.
      r.set_chunked_content_provider("application/octet-stream", [&](std::size_t offset, httplib::DataSink& sink) {
        if (offset >= payload.size()) {
          sink.done();
          return true;
        }
        sink.write(payload.data() + offset, std::min<std::size_t>(65536, payload.size() - offset));
        return true;
      });
    });
    server.Get("/r/truncated", [&](const httplib::Request&, httplib::Response& r) {
      // The response announces 300000 bytes, sends 100000, and the next call at offset 100000
      // returns false, so the client sees the body end early.
      r.set_content_provider(payload.size(), "application/octet-stream", [&](std::size_t offset, std::size_t, httplib::DataSink& sink) {
        if (offset >= payload.size() / 3) return false;  // drops the connection
        sink.write(payload.data(), payload.size() / 3);
        return true;
      });
    });
    server.Get("/r/moved", [&](const httplib::Request&, httplib::Response& r) {
      // The port is still 0 when this route is registered; the redirect target is built per
      // request, after binding.
      r.set_redirect("https://127.0.0.1:" + std::to_string(port) + "/r/Vorn.tar.zst");
    });
    server.Get("/r/moved.sig", [&](const httplib::Request&, httplib::Response& r) {
      r.set_redirect("https://127.0.0.1:" + std::to_string(port) + "/r/Vorn.tar.zst.sig");
    });
    server.Get("/r/moved-to-http", [&](const httplib::Request&, httplib::Response& r) {
      r.set_redirect("http://127.0.0.1:" + std::to_string(port) + "/r/Vorn.tar.zst");
    });
    server.set_keep_alive_max_count(1);
    // Binding comes before the thread starts, so port is settled before anything reads it.
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ~UpdateDownloadTest() override {
    // stop() makes the listening call return so that join() can finish; destroying a thread that
    // is still joinable would terminate the process.
    server.stop();
    thread.join();
    std::error_code ec;
    fs::remove_all(t, ec);
  }

  UpdateInstaller installer() {
    UpdateInstaller::Deps d = installerDeps(clock, pool, root, key);
    d.transport = &transport;
    d.architecture = "x86_64";
    // Trusting the suite's own certificate is what lets the TLS handshake with the loopback server
    // succeed.
    d.caFile = (*folder_ / "cert.pem").string();
    return UpdateInstaller(d);
  }
  string url(const string& path) const { return "https://127.0.0.1:" + std::to_string(port) + path; }

  struct Outcome {
    std::optional<fs::path> archive;
    string error;  // "what" of the failure
    std::vector<std::optional<double>> progress;
  };
  // Failures become text: an UpdateError keeps its message as is, while a TransportError gets the
  // prefix "transport: ", so tests can tell the two apart. On success error stays empty.
  Outcome download(const string& path) {
    Outcome outcome;
    auto updater = installer();
    auto task = [&]() -> Task<void> {
      try {
        outcome.archive = co_await updater.downloadDMG(url(path), [&](std::optional<double> f) { outcome.progress.push_back(f); });
      } catch (const UpdateError& e) {
        outcome.error = e.what();
      } catch (const platform::TransportError& e) {
        outcome.error = "transport: " + e.message();
      }
    };
    auto handle = spawn(executor, task);
    // EXPECT is used because ASSERT needs a function returning void.
    EXPECT_TRUE(executor.runUntil([&] { return handle.isDone(); }, std::chrono::seconds(60)));
    return outcome;
  }
  std::vector<fs::path> leftovers() const {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(root)) out.push_back(e.path());
    return out;
  }

  static fs::path* folder_;
  // Declaration order matters here: root is built from t, and further down clock and transport
  // take the executor, so it must be constructed before them and destroyed after them.
  fs::path t = fs::temp_directory_path() / ("vorn-download-test-" + platform::crypto::randomUUID());
  fs::path root = t / "root";
  ReleaseKey key;
  string payload;
  string signature = "line one\nline two\n";
  httplib::SSLServer server;
  int port = 0;
  std::thread thread;
  ManualExecutor executor;
  ManualClock clock{executor};
  ThreadPool pool{1};
  platform::CurlHttpTransport transport{executor};
};

fs::path* UpdateDownloadTest::folder_ = nullptr;

TEST_F(UpdateDownloadTest, DownloadsIntoAPrivateFolderWithProgressAndTheSignature) {
  auto outcome = download("/r/Vorn.tar.zst");
  ASSERT_TRUE(outcome.archive) << outcome.error;
  EXPECT_EQ(readFile(*outcome.archive), payload);
  EXPECT_EQ(readFile(outcome.archive->string() + ".sig"), signature);
  fs::path folder = outcome.archive->parent_path();
  EXPECT_EQ(folder.parent_path(), root);
  EXPECT_TRUE(folder.filename().string().starts_with(".update-"));
  struct stat info {};
  ASSERT_EQ(::stat(folder.c_str(), &info), 0);
  // The mask drops the file type bits from st_mode and leaves only the permissions.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  ASSERT_FALSE(outcome.progress.empty());
  EXPECT_EQ(outcome.progress.back(), 1.0);
  // Reports must rise by about one percent or more each time, which is 3000 bytes here. The bound
  // is 0.0099 rather than 0.01 to absorb floating-point rounding.
  for (std::size_t i = 1; i < outcome.progress.size(); ++i) {
    ASSERT_TRUE(outcome.progress[i]);
    EXPECT_GE(*outcome.progress[i] - *outcome.progress[i - 1], 0.0099);
  }
}

TEST_F(UpdateDownloadTest, FollowsAnHttpsRedirectAndProvesTheDownload) {
  ReleaseStatement s{"x86_64", "42", key.keyId(), platform::crypto::hexEncode(platform::crypto::sha256(payload)),
                     static_cast<std::int64_t>(payload.size()), "1.3.0"};
  // This has to happen before the download, as the redirect from /r/moved.sig ends at the route
  // that serves this string.
  signature = signatureFile(key, s);
  auto outcome = download("/r/moved");
  ASSERT_TRUE(outcome.archive) << outcome.error;
  // A fresh installer does the check, so the proof works from the archive path and the files on
  // disk, not from the object that downloaded them.
  auto updater = installer();
  string failure;
  auto handle = spawn(executor, [&]() -> Task<void> {
    try {
      co_await updater.verifyIntegrity(*outcome.archive, static_cast<std::int64_t>(payload.size()), s.sha256);
    } catch (const UpdateError& e) {
      failure = e.what();
    }
  });
  ASSERT_TRUE(executor.runUntil([&] { return handle.isDone(); }));
  EXPECT_EQ(failure, "");
}

TEST_F(UpdateDownloadTest, FailuresLeaveNothingBehind) {
  struct Case {
    const char* path;
    string expected;  // prefix of the failure
  };
  // No route matches /r/missing, so the server answers 404. Only prefixes are compared because the
  // rest of a transport message can vary.
  const Case cases[] = {
      {"/r/missing", "download failed (HTTP 404)"},
      {"/r/truncated", "transport: "},
      {"/r/moved-to-http", "transport: "},
  };
  for (const auto& c : cases) {
    auto outcome = download(c.path);
    EXPECT_FALSE(outcome.archive) << c.path;
    EXPECT_TRUE(outcome.error.starts_with(c.expected)) << c.path << ": " << outcome.error;
    // Checking inside the loop ties any leftover to the path that caused it.
    EXPECT_TRUE(leftovers().empty()) << c.path;
  }
  auto updater = installer();
  auto handle = spawn(executor, [&]() -> Task<void> {
    // Inside a coroutine EXPECT is required, since a failing ASSERT expands to a plain return,
    // which coroutines do not allow.
    EXPECT_THROW(co_await updater.downloadDMG("http://127.0.0.1:1/r/Vorn.tar.zst", {}), UpdateError);
  });
  ASSERT_TRUE(executor.runUntil([&] { return handle.isDone(); }));
}

TEST_F(UpdateDownloadTest, UnannouncedLengthReportsNoFractionAndAnOversizedSignatureIsDropped) {
  // One byte over the limit is the smallest size that must be rejected.
  signature = string(kMaxSignatureFileBytes + 1, 'x');
  server.Get("/r/unannounced.sig", [&](const httplib::Request&, httplib::Response& r) { r.set_content(signature, "text/plain"); });
  auto outcome = download("/r/unannounced");
  ASSERT_TRUE(outcome.archive) << outcome.error;
  EXPECT_EQ(readFile(*outcome.archive), payload);
  ASSERT_FALSE(outcome.progress.empty());
  // Without an announced length there is no total to divide by, so each report is empty instead of
  // a fraction.
  for (const auto& p : outcome.progress) EXPECT_EQ(p, std::nullopt);
  // The oversized signature does not fail the download: the archive is kept and only the .sig file
  // is absent.
  EXPECT_FALSE(fs::exists(outcome.archive->string() + ".sig"));
}

}  // namespace
}  // namespace vorn::services::update
