/*
 * Exercises an update from its signature file to the start of the swap script, and the probe that
 * judges the new service. Installer tests stage an archive with its signature, run
 * verifyIntegrity, then swapAndRelaunch on the same installer, which refuses an archive it has not
 * verified. Coroutine tasks are driven to completion on a manual executor, and a refusal arrives
 * as an UpdateError whose text is compared. The swap script is not run: startDetached only records
 * the arguments and environment for the test to read.
 */
#include "services/update/installer_steps.h"
#include "services/update/update_installer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>

#include "client/service_identity.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "services/update/archive_unpacker.h"
#include "services/update/service_probe.h"
#include "services/update/staged_checks.h"
#include "services/update/update_fixture.h"

namespace vorn::services::update {
namespace {

using namespace testing;
using std::string;

TEST(ReleaseSignatureTest, ReadsAndVerifiesOnlyWhatTheKeySigned) {
  ReleaseKey key, other;
  // The fields are positional: architecture, build, key id, digest, size, version. No archive
  // stands behind this digest, as parsing and verifying look at the statement alone.
  ReleaseStatement s{"x86_64", "42", key.keyId(), string(64, 'a'), 123, "1.3.0"};
  string good = signatureFile(key, s);
  auto parsed = ReleaseSignature::parse(good);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->statement.build, "42");
  EXPECT_EQ(parsed->statement.size, 123);
  EXPECT_TRUE(ReleaseSignature::verify(*parsed, key.raw()));
  EXPECT_FALSE(ReleaseSignature::verify(*parsed, other.raw()));

  string flipped = good;
  // Index 5 is the h of "architecture", which becomes i. The text may then fail to parse or parse
  // with a changed key, and both are fine; what must not happen is that it parses and still
  // verifies.
  flipped[5] ^= 0x01;  // inside "architecture"
  auto tampered = ReleaseSignature::parse(flipped);
  if (tampered) {
    EXPECT_FALSE(ReleaseSignature::verify(*tampered, key.raw()));
  }

  struct Case {
    const char* what;
    string text;
  };
  ReleaseStatement upper = s;
  // This statement gets a valid signature below, so the upper-case digest is what parse has to
  // refuse, not a bad signature.
  upper.sha256 = string(64, 'A');
  // The oversized text is the good file plus as many spaces as the limit allows, so it is over the
  // limit by the length of the good file. The short signature is proper base64, but holds 3 bytes
  // instead of 64.
  const Case rejected[] = {
      {"empty", ""},
      {"one line", statementJSON(s)},
      {"oversized", good + string(kMaxSignatureFileBytes, ' ')},
      {"short signature", statementJSON(s) + "\n" + base64("abc") + "\n"},
      {"not base64", statementJSON(s) + "\n!!!!\n"},
      {"a third line", good + "more\n"},
      {"upper-case digest", signatureFile(key, upper)},
      {"size not a number", R"({"architecture":"x86_64","build":"1","key_id":"k","sha256":")" + string(64, 'a') +
                                R"(","size":"1","version":"1"})" + "\n" + base64(string(64, 'x'))},
  };
  for (const auto& c : rejected) EXPECT_FALSE(ReleaseSignature::parse(c.text)) << c.what;
  EXPECT_EQ(key.keyId().size(), 16u);
  // Eight base64 characters with one pad hold five bytes, too few for a 32-byte key.
  EXPECT_FALSE(decodePublicKey("c2hvcnQ="));
  EXPECT_EQ(decodePublicKey(key.publicBase64()), key.raw());
}

TEST(StagedChecksTest, ElfHeaderNamesTheArchitecture) {
  struct Case {
    string header;
    std::optional<string> expected;
  };
  // "other" means a readable ELF header for a CPU, class or byte order that is not supported,
  // while nullopt means no complete ELF header at all. The "\x7f" literal stands apart from "ELF"
  // because a hex escape swallows following hex digits, and E is one.
  const Case cases[] = {
      {elfHeader(62), "x86_64"},
      {elfHeader(183), "arm64"},
      {elfHeader(3), "other"},
      {elfHeader(62, 1), "other"},     // 32-bit
      {elfHeader(62, 2, 2), "other"},  // big-endian
      {"#!/bin/sh\necho hi\n", std::nullopt},
      {"\x7f" "ELF", std::nullopt},  // too short
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(elfArchitecture(c.header), c.expected) << c.header.size();
}

struct TempFolder {
  fs::path path = fs::temp_directory_path() / ("vorn-update-test-" + platform::crypto::randomUUID());
  TempFolder() { fs::create_directories(path); }
  // The error_code overload keeps a failed removal from throwing out of the destructor, which
  // would end the whole test run.
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// The tree grows step by step, so each expectation differs from the one before by a single change.
// The first call runs before the tree exists and must still report a missing runtime rather than
// throw.
TEST(StagedChecksTest, RuntimeMarkers) {
  TempFolder t;
  fs::path tree = t.path / "Vorn";
  auto lib = tree / "lib" / "vorn";
  EXPECT_EQ(runtimeArchitectureProblem(tree, "x86_64"), "update image has no backend-runtime");
  writeFile(lib / "backend-runtime" / ".vorn-architecture", "x86_64\n");
  EXPECT_EQ(runtimeArchitectureProblem(tree, "x86_64"), std::nullopt);
  EXPECT_EQ(runtimeArchitectureProblem(tree, "arm64"), "update image backend-runtime is built for x86_64, not arm64");
  // This runtime is optional: the tree passed above without it. Once its folder exists, it needs a
  // marker, and a missing marker counts as an unknown CPU. The marker written next has no newline,
  // unlike the first, and both read the same.
  fs::create_directories(lib / "whatsapp-transport-runtime");
  EXPECT_EQ(runtimeArchitectureProblem(tree, "x86_64"),
            "update image whatsapp-transport-runtime is built for an unknown CPU, not x86_64");
  writeFile(lib / "whatsapp-transport-runtime" / ".vorn-architecture", "arm64");
  EXPECT_EQ(runtimeArchitectureProblem(tree, "x86_64"),
            "update image whatsapp-transport-runtime is built for arm64, not x86_64");
}

TEST(ArchiveUnpackerTest, UnpacksFilesFoldersAndInsideLinks) {
  TempFolder t;
  writeTar(t.path / "a.tar.zst", releaseTree("1.3.0", "42"));
  fs::create_directories(t.path / "tree");
  ASSERT_EQ(unpackArchive(t.path / "a.tar.zst", t.path / "tree"), std::nullopt);
  auto vorn = t.path / "tree" / "Vorn" / "bin" / "vorn";
  EXPECT_EQ(readFile(vorn), elfHeader(62));
  // The archive stores mode 0755 for this file; an unpacker that dropped the mode would leave a
  // program that cannot be started.
  EXPECT_TRUE((fs::status(vorn).permissions() & fs::perms::owner_exec) != fs::perms::none);
  EXPECT_TRUE(fs::is_symlink(t.path / "tree" / "Vorn" / "lib" / "vorn" / "backend-runtime" / "python"));
}

TEST(ArchiveUnpackerTest, RefusesEntriesThatReachOutOrAreNotPlainFiles) {
  struct Case {
    const char* what;
    TarEntry entry;
    const char* reason;
  };
  // Each row adds one bad entry after a complete good tree, so the unpacker meets it when earlier
  // entries have already been handled. The reason is searched for inside the message, because the
  // message names the entry as well.
  const Case cases[] = {
      {"dot-dot", {.name = "Vorn/../../escaped", .content = "x"}, "path leaves the tree"},
      {"absolute", {.name = "/tmp/escaped-vorn", .content = "x"}, "absolute path"},
      {"link out", {.name = "Vorn/out", .type = AE_IFLNK, .mode = 0777, .link = "../../.."}, "link out of the tree"},
      {"absolute link", {.name = "Vorn/etc", .type = AE_IFLNK, .mode = 0777, .link = "/etc"}, "link out of the tree"},
      {"device", {.name = "Vorn/null", .type = AE_IFCHR, .mode = 0666}, "device, FIFO or socket"},
      {"fifo", {.name = "Vorn/pipe", .type = AE_IFIFO, .mode = 0644}, "device, FIFO or socket"},
      {"setuid", {.name = "Vorn/su", .mode = 04755, .content = "x"}, "setuid or setgid"},
      {"setgid", {.name = "Vorn/sg", .mode = 02755, .content = "x"}, "setuid or setgid"},
      {"hard link", {.name = "Vorn/hard", .hardlink = "Vorn/bin/vorn"}, "hard link"},
  };
  for (const auto& c : cases) {
    TempFolder t;
    auto entries = releaseTree("1.3.0", "42");
    entries.push_back(c.entry);
    writeTar(t.path / "a.tar", entries, false);
    // The extra "box" level catches escapes. From box/tree, "Vorn/../../escaped" goes up from Vorn
    // to tree, then to box, and would land at box/escaped, where the listing below would show it.
    fs::create_directories(t.path / "box" / "tree");
    auto problem = unpackArchive(t.path / "a.tar", t.path / "box" / "tree");
    ASSERT_TRUE(problem) << c.what;
    EXPECT_NE(problem->find(c.reason), string::npos) << c.what << ": " << *problem;
    // Nothing beside the tree, nor outside the test folder.
    std::vector<fs::path> beside;
    for (auto& e : fs::directory_iterator(t.path / "box")) beside.push_back(e.path().filename());
    EXPECT_EQ(beside, std::vector<fs::path>{"tree"}) << c.what;
    EXPECT_FALSE(fs::exists(t.path / "escaped")) << c.what;
  }
  EXPECT_FALSE(fs::exists("/tmp/escaped-vorn"));
  {
    // Each link stays inside on its own; through the first, the second leads out.
    TempFolder t;
    auto entries = releaseTree("1.3.0", "42");
    // From Vorn/a/b, "../../.." leads to the tree's own root, which is still inside. Read as plain
    // text, the second target "a/b/c/../x" is Vorn/a/b/x; followed through the first link, c is
    // the tree root and ".." steps out of it to box/x. A check on the text alone would let it
    // pass.
    entries.push_back({.name = "Vorn/a/b/c", .type = AE_IFLNK, .mode = 0777, .link = "../../.."});
    entries.push_back({.name = "Vorn/z", .type = AE_IFLNK, .mode = 0777, .link = "a/b/c/../x"});
    writeTar(t.path / "a.tar", entries, false);
    fs::create_directories(t.path / "box" / "tree");
    auto problem = unpackArchive(t.path / "a.tar", t.path / "box" / "tree");
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find("link out of the tree: Vorn/z"), string::npos) << *problem;
  }
  TempFolder t;
  writeFile(t.path / "junk", "not an archive at all");
  fs::create_directories(t.path / "tree");
  EXPECT_TRUE(unpackArchive(t.path / "junk", t.path / "tree"));
}

// An install root <root>/41 with current -> 41, the running build 1.2.0 (41).
class UpdateInstallerTest : public ::testing::Test {
 protected:
  // The umask is fixed because the location check refuses a root that its group can write, and the
  // result must not depend on the shell that runs the tests. The umask belongs to the whole
  // process and stays set after the test.
  UpdateInstallerTest() {
    ::umask(022);
    fs::create_directories(root / "41" / "bin");
    fs::permissions(root, fs::perms::owner_all);
    writeFile(root / "41" / "bin" / "vorn", elfHeader(62), fs::perms::owner_all);
    platform::InstallLayout(root).setCurrent("41");
  }

  // The lambdas capture the fixture, so a change to env after this call is still seen by an
  // installer built from these deps. Each call returns a fresh copy that a test may edit.
  UpdateInstaller::Deps deps() {
    UpdateInstaller::Deps d = installerDeps(clock, pool, root, key);
    d.architecture = "x86_64";
    d.supportFolder = t.path / "support";
    d.environment = [this](std::string_view name) -> std::optional<string> {
      // A lookup with find keeps an unset variable apart from an empty one, and does not insert
      // the name as operator[] would.
      auto it = env.find(string(name));
      if (it == env.end()) return std::nullopt;
      return it->second;
    };
    d.token = [] { return string("secret-token"); };
    d.startDetached = [this](const std::vector<string>& arguments, const std::map<string, string>& environment) {
      started.push_back(arguments);
      startedEnvironment = environment;
    };
    d.pid = 4321;
    d.pidStartTime = "777";
    return d;
  }

  // Writes the archive and its signature into a new private folder, as a download would.
  fs::path stage(const std::vector<TarEntry>& entries, const std::function<void(ReleaseStatement&)>& edit = {}) {
    fs::path folder = root / (".update-" + platform::crypto::randomUUID());
    fs::create_directories(folder);
    fs::path archive = folder / "Vorn-update.tar.zst";
    writeTar(archive, entries);
    // Digest and size are taken from the finished archive. edit then changes the statement before
    // it is signed, so a test can have a false claim under a valid signature and reach the checks
    // that come after the signature.
    ReleaseStatement s{"x86_64", "42", key.keyId(), UpdateInstaller::sha256(archive),
                       static_cast<std::int64_t>(fs::file_size(archive)), "1.3.0"};
    if (edit) edit(s);
    writeFile(folder / "Vorn-update.tar.zst.sig", signatureFile(key, s));
    return archive;
  }

  template <class T>
  T run(Task<T> task) {
    // Nothing advances unless the executor is pumped, so the test waits by running it until the
    // task is done. result() rethrows what the task threw, and failureOf relies on that.
    auto handle = spawn(executor, std::move(task));
    EXPECT_TRUE(executor.runUntil([&] { return handle.isDone(); }));
    return handle.result();
  }

  // The error of an operation, or "" when it succeeded.
  string failureOf(Task<void> task) {
    // Only an UpdateError becomes text. Any other exception escapes and fails the test, so an
    // unexpected error cannot pass for a refusal.
    try {
      run(std::move(task));
      return "";
    } catch (const UpdateError& e) {
      return e.what();
    }
  }

  // The order of these members matters: root is built from t, and clock from executor. Destruction
  // runs backwards, so the pool, clock and executor are gone before the temporary folder is
  // removed.
  TempFolder t;
  fs::path root = t.path / "root";
  ReleaseKey key;
  std::map<string, string> env;
  ManualExecutor executor;
  ManualClock clock{executor};
  ThreadPool pool{1};
  std::vector<std::vector<string>> started;
  std::map<string, string> startedEnvironment;
};

TEST_F(UpdateInstallerTest, VerifiesInOrderAndRemovesTheFolderOnFailure) {
  ReleaseKey stranger;
  struct Case {
    const char* what;
    std::function<void(fs::path&, UpdateInstaller::Deps&)> spoil;
    std::optional<std::int64_t> feedSize;
    std::optional<string> feedSHA;
    string expected;
  };
  // Replaces just the .sig file and leaves the archive as it was. by provides both the key id and
  // the signature, unless edit puts another id in.
  auto resign = [&](const fs::path& archive, const ReleaseKey& by, const std::function<void(ReleaseStatement&)>& edit) {
    ReleaseStatement s{"x86_64", "42", by.keyId(), UpdateInstaller::sha256(archive),
                       static_cast<std::int64_t>(fs::file_size(archive)), "1.3.0"};
    if (edit) edit(s);
    writeFile(fs::path(archive.string() + ".sig"), signatureFile(by, s));
  };
  // A feed size of -1 and an empty feed digest are markers that the loop replaces with the real
  // values, since the archive does not exist yet when the table is built. The stranger's own key
  // id gives "unexpected key", although its signature would not verify either, so the id is
  // compared first. With our id in the statement, the signature check has to catch it.
  const std::vector<Case> cases = {
      {"good", {}, std::nullopt, std::nullopt, ""},
      {"good with the feed's values", {}, -1, "", ""},
      {"no key", [](fs::path&, UpdateInstaller::Deps& d) { d.publicKey.reset(); }, {}, {},
       "cannot verify this app's own signature"},
      {"not a key", [](fs::path&, UpdateInstaller::Deps& d) { d.publicKey = "bm90IGEga2V5"; }, {}, {},
       "cannot verify this app's own signature"},
      {"another key", [&](fs::path& a, UpdateInstaller::Deps&) { resign(a, stranger, {}); }, {}, {},
       "update signed by an unexpected key"},
      {"our key id, another signer",
       [&](fs::path& a, UpdateInstaller::Deps&) { resign(a, stranger, [&](ReleaseStatement& s) { s.keyId = key.keyId(); }); },
       {}, {}, "update failed signature check"},
      {"no signature", [](fs::path& a, UpdateInstaller::Deps&) { fs::remove(a.string() + ".sig"); }, {}, {},
       "update failed signature check"},
      {"flipped byte",
       [](fs::path& a, UpdateInstaller::Deps&) {
         string text = readFile(a.string() + ".sig");
         // The version turns into 9.3.0. The statement is still well-formed JSON, so the signature
         // has to reveal the change. The search cannot hit the signature line, as base64 has no
         // dots.
         text[text.find("1.3.0")] = '9';
         writeFile(a.string() + ".sig", text);
       },
       {}, {}, "update failed signature check"},
      {"another architecture",
       [&](fs::path& a, UpdateInstaller::Deps&) { resign(a, key, [](ReleaseStatement& s) { s.architecture = "arm64"; }); },
       {}, {}, "update image does not support x86_64"},
      {"statement size", [&](fs::path& a, UpdateInstaller::Deps&) { resign(a, key, [](ReleaseStatement& s) { s.size = 7; }); },
       {}, {}, "expected 7"},
      {"feed size", {}, 9, std::nullopt, "expected 9"},
      {"statement digest",
       [&](fs::path& a, UpdateInstaller::Deps&) { resign(a, key, [](ReleaseStatement& s) { s.sha256 = string(64, '0'); }); },
       {}, {}, "download checksum does not match the published build"},
      {"feed digest", {}, std::nullopt, string(64, 'f'), "download checksum does not match the published build"},
  };
  for (const auto& c : cases) {
    fs::path archive = stage(releaseTree("1.3.0", "42"));
    auto d = deps();
    // spoil may change the deps, so it has to run before the installer is built from them.
    if (c.spoil) c.spoil(archive, d);
    std::optional<std::int64_t> feedSize = c.feedSize;
    if (feedSize && *feedSize < 0) feedSize = static_cast<std::int64_t>(fs::file_size(archive));
    std::optional<string> feedSHA = c.feedSHA;
    if (feedSHA && feedSHA->empty()) feedSHA = UpdateInstaller::sha256(archive);
    UpdateInstaller installer(d);
    string failure = failureOf(installer.verifyIntegrity(archive, feedSize, feedSHA));
    if (c.expected.empty()) {
      EXPECT_EQ(failure, "") << c.what;
      // After success the archive stays, because swapAndRelaunch still needs it. After a failure
      // the whole private folder goes, signature included.
      EXPECT_TRUE(fs::exists(archive)) << c.what;
    } else {
      EXPECT_NE(failure.find(c.expected), string::npos) << c.what << ": " << failure;
      EXPECT_FALSE(fs::exists(archive.parent_path())) << c.what;
    }
  }
}

TEST_F(UpdateInstallerTest, StartsTheSwapScriptWithItsNineArgumentsAndTheTokenInItsEnvironment) {
  fs::path archive = stage(releaseTree("1.3.0", "42"));
  UpdateInstaller installer(deps());
  run(installer.verifyIntegrity(archive, std::nullopt, std::nullopt));
  run(installer.swapAndRelaunch(archive));
  ASSERT_EQ(started.size(), 1u);
  const auto& a = started[0];
  fs::path folder = archive.parent_path();
  // The shell and script path come first, then the script's nine arguments: process id, new tree,
  // current link, private folder, archive, support folder, user id, build and port. The script
  // reads them by position, so a change of order here has to be made in the script too.
  const std::vector<string> expected = {"/bin/bash",
                                        (folder / "swap.sh").string(),
                                        "4321",
                                        (folder / "tree" / "Vorn").string(),
                                        (root / "current").string(),
                                        folder.string(),
                                        archive.string(),
                                        (t.path / "support").string(),
                                        std::to_string(::getuid()),
                                        "42",
                                        "47893"};
  EXPECT_EQ(a, expected);
  // The token travels in the environment because a command line can be read by other users of the
  // machine. The start time goes with the process id, since an id can be reused by another process
  // once the old one has ended.
  EXPECT_EQ(startedEnvironment.at("VORN_HTTP_TOKEN"), "secret-token");
  EXPECT_EQ(startedEnvironment.at("VORN_UPDATE_PID_START"), "777");
  EXPECT_EQ(readFile(folder / "swap.sh"), UpdateInstaller::swapScript());
  // The script text is the same for each install; paths reach it as arguments, so neither the
  // token nor the root may appear in it.
  EXPECT_EQ(UpdateInstaller::swapScript().find("secret-token"), string::npos);
  EXPECT_EQ(UpdateInstaller::swapScript().find(root.string()), string::npos);
}

TEST_F(UpdateInstallerTest, StagedChecksRefuseWhatMayNotReplaceTheRunningBuild) {
  // Matches by prefix, so dropping "Vorn/lib/vorn/backend-runtime" takes the folder, its marker
  // and the python link together.
  auto without = [](std::vector<TarEntry> entries, const string& name) {
    std::erase_if(entries, [&](const TarEntry& e) { return e.name.starts_with(name); });
    return entries;
  };
  // Replaces an entry of the same name, or adds a new one at the end. The erase must come before
  // the move, as its predicate reads extra.name.
  auto with = [](std::vector<TarEntry> entries, TarEntry extra) {
    std::erase_if(entries, [&](const TarEntry& e) { return e.name == extra.name; });
    entries.push_back(std::move(extra));
    return entries;
  };
  struct Case {
    const char* what;
    std::vector<TarEntry> entries;
    std::function<void(ReleaseStatement&)> edit;
    string expected;
  };
  // Where a row changes the version or build in the tree, its edit mostly changes the statement to
  // match, so the comparison with the running 1.2.0 (41) decides. "older build" has the newer
  // version 1.3.0 yet fails, as 41 is not above 41. "statement of another build" leaves the two
  // apart on purpose: 43 in the tree, 42 signed. A build also names a folder in the root, as 41
  // does, so "../42" is not accepted as one.
  const std::vector<Case> cases = {
      {"no top folder", {{.name = "Other/bin/vorn", .mode = 0755, .content = elfHeader(62)}}, {},
       "update image is missing Vorn"},
      {"no executable", without(releaseTree("1.3.0", "42"), "Vorn/bin/vorn"), {}, "update image has no executable"},
      {"not executable", with(releaseTree("1.3.0", "42"), {.name = "Vorn/bin/vorn", .mode = 0644, .content = elfHeader(62)}),
       {}, "update image has no executable"},
      {"a script", with(releaseTree("1.3.0", "42"), {.name = "Vorn/bin/vorn", .mode = 0755, .content = "#!/bin/sh\n"}), {},
       "update image executable is not a Linux program"},
      {"arm64", releaseTree("1.3.0", "42", 183), {}, "update image does not support x86_64"},
      {"runtime", releaseTree("1.3.0", "42", 62, "arm64"), {},
       "update image backend-runtime is built for arm64, not x86_64"},
      {"no runtime", without(releaseTree("1.3.0", "42"), "Vorn/lib/vorn/backend-runtime"), {},
       "update image has no backend-runtime"},
      {"same version", releaseTree("1.2.0", "42"), [](ReleaseStatement& s) { s.version = "1.2.0"; },
       "update image is not newer (1.2.0 \u2264 1.2.0)"},
      {"no build.json", without(releaseTree("1.3.0", "42"), "Vorn/share/vorn/build.json"), {},
       "update image is not newer (unknown \u2264 1.2.0)"},
      {"older build", releaseTree("1.3.0", "41"), [](ReleaseStatement& s) { s.build = "41"; },
       "update image is not newer (build 41 \u2264 41)"},
      {"no build number", releaseTree("1.3.0", ""), [](ReleaseStatement& s) { s.build = string("none"); },
       "update image has no build number"},
      {"a path for a build", releaseTree("1.3.0", "../42"), [](ReleaseStatement& s) { s.build = "../42"; },
       "update image has no build number"},
      {"statement of another build", releaseTree("1.3.0", "43"), {}, "update image does not match its signature"},
      {"refused entry", with(releaseTree("1.3.0", "42"), {.name = "Vorn/../../x", .content = "x"}), {},
       "unpack failed: path leaves the tree: Vorn/../../x"},
  };
  for (const auto& c : cases) {
    fs::path archive = stage(c.entries, c.edit);
    UpdateInstaller installer(deps());
    // Each of these archives is properly signed and has to pass here, which shows that the refusal
    // below comes from the checks on the unpacked tree.
    ASSERT_EQ(failureOf(installer.verifyIntegrity(archive, std::nullopt, std::nullopt)), "") << c.what;
    string failure = failureOf(installer.swapAndRelaunch(archive));
    EXPECT_EQ(failure, c.expected) << c.what;
    EXPECT_FALSE(fs::exists(archive.parent_path())) << c.what;
  }
  EXPECT_TRUE(started.empty());
  EXPECT_FALSE(fs::exists(t.path / "x"));
  // An archive that was never verified is never unpacked.
  fs::path archive = stage(releaseTree("1.3.0", "42"));
  UpdateInstaller installer(deps());
  // The signature file beside this archive is valid. The refusal comes from this installer not
  // having run verifyIntegrity on it.
  EXPECT_EQ(failureOf(installer.swapAndRelaunch(archive)), "update failed signature check");
}

// Runs the real release script, so its output and the installer's expectations cannot drift apart
// unnoticed. It needs the openssl command and the script path that the build passes as
// VORN_MAKE_RELEASE.
TEST_F(UpdateInstallerTest, InstallsWhatTheReleaseScriptSignedWithAnOpenSSLKey) {
  fs::path tree = t.path / "built" / "42";
  writeFile(tree / "bin" / "vorn", elfHeader(62), fs::perms::owner_all);
  writeFile(tree / "lib" / "vorn" / "backend-runtime" / ".vorn-architecture", "x86_64\n");
  // Here the build is a JSON number and there are spaces after the colons, while releaseTree
  // writes a string without spaces. The installer has to read both forms.
  writeFile(tree / "share" / "vorn" / "build.json", R"({"version": "1.3.0", "build": 42})");
  // Units as the maintainers' install wrote them, naming their own <root>/current.
  fs::create_directories(t.path / "built" / "current");
  // canonical resolves links in the temporary path, so the units name the real location of the
  // tree.
  string theirs = fs::canonical(t.path / "built").string() + "/current/lib/vorn";
  writeFile(tree / "lib" / "vorn" / "systemd" / "com.vorn.Vorn.backend.service",
            "[Service]\nExecStart=\"" + theirs + "/agent-launcher\" \"" + theirs + "/daemon/bin/backend-agent.sh\"\n");
  fs::path out = t.path / "out";
  string keyFile = (t.path / "key.pem").string();
  ASSERT_EQ(std::system(("openssl genpkey -algorithm ed25519 -out '" + keyFile + "' 2>/dev/null").c_str()), 0);
  // The script takes the tree, the private key and the output folder, and prints the public key,
  // which the redirect saves for the installer's deps.
  string command = string("'") + VORN_MAKE_RELEASE + "' '" + tree.string() + "' '" + keyFile + "' '" + out.string() +
                   "' > '" + (t.path / "public").string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  string publicKey = readFile(t.path / "public");
  // Removes the trailing newline so that just the base64 remains. If the output were empty, npos +
  // 1 would wrap to 0 and the erase would still be valid.
  publicKey.erase(publicKey.find_last_not_of("\n") + 1);

  fs::path folder = root / ".update-RELEASE";
  fs::create_directories(folder);
  // The script names its archive by version and architecture, while the installer tests use the
  // download's fixed name. The signature has to be renamed with it, because it is looked up as the
  // archive's name plus ".sig".
  fs::path archive = folder / "Vorn-update.tar.zst";
  fs::copy_file(out / "Vorn-1.3.0-x86_64.tar.zst", archive);
  fs::copy_file(out / "Vorn-1.3.0-x86_64.tar.zst.sig", archive.string() + ".sig");
  EXPECT_NE(readFile(out / "feed.json").find(R"("latest":"1.3.0")"), string::npos);

  auto d = deps();
  d.publicKey = publicKey;
  UpdateInstaller installer(d);
  ASSERT_EQ(failureOf(installer.verifyIntegrity(archive, std::nullopt, UpdateInstaller::sha256(archive))), "");
  ASSERT_EQ(failureOf(installer.swapAndRelaunch(archive)), "");
  ASSERT_EQ(started.size(), 1u);
  // Index 9 is the script's eighth argument, the build, since the shell and the script path take
  // indexes 0 and 1.
  EXPECT_EQ(started[0][9], "42");
  EXPECT_EQ(readFile(folder / "tree" / "Vorn" / "bin" / "vorn"), elfHeader(62));
  // Pointed at this machine's <root>/current.
  string ours = (root / "current").string() + "/lib/vorn";
  // Both paths in the ExecStart line must have changed. A unit still naming the build machine's
  // folder would start nothing on this one.
  EXPECT_EQ(readFile(folder / "tree" / "Vorn" / "lib" / "vorn" / "systemd" / "com.vorn.Vorn.backend.service"),
            "[Service]\nExecStart=\"" + ours + "/agent-launcher\" \"" + ours + "/daemon/bin/backend-agent.sh\"\n");
}

TEST_F(UpdateInstallerTest, TheCheckersStepsDownloadNothingWithoutAReleaseKey) {
  auto d = deps();
  d.publicKey.reset();
  InstallerSteps steps(std::move(d));
  EXPECT_EQ(steps.installProblem(), "cannot verify this app's own signature");
  EXPECT_FALSE(steps.misplaced());
  EXPECT_THROW(steps.downloadDMG("https://cdn.example/Vorn.tar.zst", {}), UpdateError);
  int folders = 0;
  // starts_with yields a bool that adds 0 or 1, so folders counts the private download folders.
  // None may be left behind when the download is refused for want of a key.
  for (const auto& entry : fs::directory_iterator(root)) folders += entry.path().filename().string().starts_with(".update-");
  EXPECT_EQ(folders, 0);
}

TEST_F(UpdateInstallerTest, LocationRule) {
  // Each call edits fresh deps, so those edits do not carry over. env and the root folder are
  // shared between the calls, which is why they are put back before the next case.
  auto problem = [&](const std::function<void(UpdateInstaller::Deps&)>& edit) {
    auto d = deps();
    if (edit) edit(d);
    return UpdateInstaller(d).locationProblem();
  };
  const std::optional<string> refused = UpdateInstaller::kLocationMessage;
  EXPECT_EQ(problem({}), std::nullopt);
  EXPECT_EQ(problem([](auto& d) { d.executable = "/home/me/src/vorn/build/src/app/vorn"; }), refused);
  // The path has the right shape, but current points to 41, so a program running from 40 is not
  // the installed build.
  EXPECT_EQ(problem([&](auto& d) { d.executable = root / "40" / "bin" / "vorn"; }), refused);
  // The AppImage runtime sets this variable for the program it starts, and such a program does not
  // run from an install root that can be swapped.
  env["APPIMAGE"] = "/home/me/Vorn.AppImage";
  EXPECT_EQ(problem({}), refused);
  env.clear();
  fs::permissions(root, fs::perms::group_write, fs::perm_options::add);
  EXPECT_EQ(problem({}), refused);
  // The group's write access must be gone again here, or the last refusal could come from it and
  // not from the missing link. fs::remove then deletes the link itself, not build 41.
  fs::permissions(root, fs::perms::owner_all, fs::perm_options::replace);
  fs::remove(root / "current");
  EXPECT_EQ(problem({}), refused);
}

TEST(UpdateInstallerStatics, DigestAndSignatureAddress) {
  TempFolder t;
  writeFile(t.path / "abc", "abc");
  // The published SHA-256 test value for "abc", which checks the result without using the
  // project's own hash code.
  EXPECT_EQ(UpdateInstaller::sha256(t.path / "abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // That is 3,145,745 bytes, and the odd 17 make the last read a short one. The digest read from
  // the file must equal the one computed over the whole string in memory.
  string big(3 * (1 << 20) + 17, 'v');  // across chunk boundaries
  writeFile(t.path / "big", big);
  EXPECT_EQ(UpdateInstaller::sha256(t.path / "big"), platform::crypto::hexEncode(platform::crypto::sha256(big)));
  EXPECT_THROW(UpdateInstaller::sha256(t.path / "missing"), fs::filesystem_error);
  EXPECT_EQ(UpdateInstaller::signatureURL("https://h/r/Vorn.tar.zst"), "https://h/r/Vorn.tar.zst.sig");
  // The suffix belongs to the path, so it goes before the query and fragment; added at the very
  // end it would change the fragment and fetch the archive again.
  EXPECT_EQ(UpdateInstaller::signatureURL("https://h/r/Vorn.tar.zst?t=1#f"), "https://h/r/Vorn.tar.zst.sig?t=1#f");
}

TEST(ServiceProbeTest, PassesOnlyForTheTokensProofOfTheWantedBuild) {
  namespace identity = client::service_identity;
  // Copies the token into the returned lookup, which answers to VORN_HTTP_TOKEN alone. A probe
  // that asked for another name would find no token and fail the passing row.
  auto env = [](std::optional<string> token) {
    return [token](std::string_view name) -> std::optional<string> {
      if (name == "VORN_HTTP_TOKEN") return token;
      return std::nullopt;
    };
  };
  struct Case {
    const char* what;
    std::vector<std::string_view> arguments;
    std::optional<string> token;
    string version;       // what the service reports
    string proofToken;    // the token the service proves ("": no proof header)
    int status;           // HTTP status
    bool reachable;
    int expected;
  };
  // The results are 0 for a proven service of the wanted build, 1 for one that is absent or not
  // proven, and 2 for bad arguments. Each failing row departs from the first in one value.
  const std::vector<Case> cases = {
      {"passes", {"47893", "42"}, "tok", "42", "tok", 200, true, 0},
      {"another build", {"47893", "42"}, "tok", "41", "tok", 200, true, 1},
      {"another token", {"47893", "42"}, "tok", "42", "other", 200, true, 1},
      {"no proof", {"47893", "42"}, "tok", "42", "", 200, true, 1},
      {"error status", {"47893", "42"}, "tok", "42", "tok", 500, true, 1},
      {"unreachable", {"47893", "42"}, "tok", "42", "tok", 200, false, 1},
      {"no token", {"47893", "42"}, std::nullopt, "42", "tok", 200, true, 1},
      {"bad port", {"0", "42"}, "tok", "42", "tok", 200, true, 2},
      {"missing argument", {"47893"}, "tok", "42", "tok", 200, true, 2},
  };
  for (const auto& c : cases) {
    string seenURL;
    HealthFetch fetch = [&](const string& url, const string& name, const string& challenge,
                            std::chrono::milliseconds limit) -> std::optional<HealthAnswer> {
      seenURL = url;
      EXPECT_EQ(name, identity::challengeHeader);
      EXPECT_EQ(limit, std::chrono::seconds(2));
      if (!c.reachable) return std::nullopt;
      HealthAnswer a{c.status, R"({"status":"ok","version":")" + c.version + R"("})", std::nullopt};
      // The proof covers the token, this call's challenge and the version the service reports. In
      // "another build" it is therefore valid for 41, and the probe must still refuse because 42
      // was wanted.
      if (!c.proofToken.empty()) a.proof = identity::proofFor(c.proofToken, challenge, c.version);
      return a;
    };
    EXPECT_EQ(probeService(c.arguments, env(c.token), fetch), c.expected) << c.what;
    // With bad arguments or no token, the address is not checked, as the probe can give its answer
    // without asking the service. In the other rows it must have asked the loopback address on the
    // given port.
    if (c.expected != 2 && c.token) {
      EXPECT_EQ(seenURL, "http://127.0.0.1:47893/health") << c.what;
    }
  }
}

}  // namespace
}  // namespace vorn::services::update
