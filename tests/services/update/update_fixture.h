/*
 * Makes complete signed releases at run time for the update tests. writeTar packs a list of
 * entries such as releaseTree returns, and signatureFile then states that archive's digest and
 * size in one JSON line followed by its base64 signature, so the archive has to be written first.
 * installerDeps gives the installer the public half of the same ReleaseKey; a statement signed by
 * any other key must then be refused.
 */
#pragma once
// Shared pieces of the update tests: a release key made at test time, signed statements,
// tar archives written with libarchive, and an install root in a temporary folder.

#include <archive.h>
#include <archive_entry.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/net/crypto.h"
#include "platform/install_layout.h"
#include "runtime/clock.h"
#include "runtime/thread_pool.h"
#include "services/update/release_signature.h"
#include "services/update/update_installer.h"

namespace vorn::services::update::testing {

namespace fs = std::filesystem;

// EVP_EncodeBlock adds a NUL after its output, hence the extra byte, and returns the length
// without it, which resize applies. A 32-byte key reserves 4 * 11 + 1 = 45 characters and keeps
// 44.
inline std::string base64(std::string_view bytes) {
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), reinterpret_cast<const unsigned char*>(bytes.data()),
                          static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

struct ReleaseKey {
  // Each object generates its own pair, so two ReleaseKeys in one test are two different signers.
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key{EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), &EVP_PKEY_free};

  std::array<std::uint8_t, 32> raw() const {
    std::array<std::uint8_t, 32> out{};
    std::size_t length = out.size();
    EVP_PKEY_get_raw_public_key(key.get(), out.data(), &length);
    return out;
  }
  std::string publicBase64() const {
    auto r = raw();
    return base64(std::string_view(reinterpret_cast<const char*>(r.data()), r.size()));
  }
  std::string keyId() const { return keyIdOf(raw()); }
  std::string sign(std::string_view message) const {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // Ed25519 hashes the message itself, so the digest argument stays null and the message must go
    // through the one-shot EVP_DigestSign. Its signatures are 64 bytes long.
    EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get());
    std::string signature(64, '\0');
    std::size_t length = signature.size();
    EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
                   reinterpret_cast<const unsigned char*>(message.data()), message.size());
    return signature;
  }
};

// Values go in unescaped, so a quote or backslash in a field would break the JSON. The size is
// written as a bare number.
inline std::string statementJSON(const ReleaseStatement& s) {
  return R"({"architecture":")" + s.architecture + R"(","build":")" + s.build + R"(","key_id":")" + s.keyId +
         R"(","sha256":")" + s.sha256 + R"(","size":)" + std::to_string(s.size) + R"(,"version":")" + s.version + R"("})";
}

inline std::string signatureFile(const ReleaseKey& key, const ReleaseStatement& s) {
  // The signature covers the line without its newline; signing the newline too would make
  // verification fail.
  std::string line = statementJSON(s);
  return line + "\n" + base64(key.sign(line)) + "\n";
}

struct TarEntry {
  std::string name;
  unsigned type = AE_IFREG;
  unsigned mode = 0644;
  std::string content{};
  std::string link{};      // symbolic link target
  std::string hardlink{};  // hard link target
};

inline void writeTar(const fs::path& path, const std::vector<TarEntry>& entries, bool zstd = true) {
  std::unique_ptr<struct archive, decltype(&archive_write_free)> a(archive_write_new(), &archive_write_free);
  archive_write_set_format_pax_restricted(a.get());
  if (zstd) archive_write_add_filter_zstd(a.get());
  archive_write_open_filename(a.get(), path.c_str());
  for (const auto& e : entries) {
    std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(), &archive_entry_free);
    archive_entry_set_pathname(entry.get(), e.name.c_str());
    archive_entry_set_filetype(entry.get(), e.type);
    archive_entry_set_perm(entry.get(), e.mode);
    if (!e.link.empty()) archive_entry_set_symlink(entry.get(), e.link.c_str());
    if (!e.hardlink.empty()) archive_entry_set_hardlink(entry.get(), e.hardlink.c_str());
    if (e.type == AE_IFCHR) archive_entry_set_rdev(entry.get(), makedev(1, 3));
    // libarchive writes the size into the header and cuts off data beyond it, so it must be set
    // before the header. Links, folders and devices have no body and get 0.
    archive_entry_set_size(entry.get(), e.type == AE_IFREG && e.hardlink.empty() ? static_cast<la_int64_t>(e.content.size()) : 0);
    archive_write_header(a.get(), entry.get());
    if (!e.content.empty()) archive_write_data(a.get(), e.content.data(), e.content.size());
  }
  archive_write_close(a.get());
}

inline void writeFile(const fs::path& path, std::string_view text, fs::perms perms = fs::perms::owner_read | fs::perms::owner_write) {
  fs::create_directories(path.parent_path());
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // permissions change, even when they take away write access.
  std::ofstream(path, std::ios::binary) << text;
  fs::permissions(path, perms);
}

inline std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A 64-bit little-endian ELF header with the machine number.
inline std::string elfHeader(unsigned machine, unsigned char elfClass = 2, unsigned char data = 1) {
  // Bytes 18 and 19 hold the machine number, low byte first: 183 becomes 0xb7, 0x00. Byte 4 is the
  // class (2 for 64-bit) and byte 5 the byte order (1 for little-endian); the rest stays zero.
  std::string h(64, '\0');
  h[0] = 0x7f;
  h[1] = 'E';
  h[2] = 'L';
  h[3] = 'F';
  h[4] = static_cast<char>(elfClass);
  h[5] = static_cast<char>(data);
  h[18] = static_cast<char>(machine & 0xff);
  h[19] = static_cast<char>(machine >> 8);
  return h;
}

// The entries of a release tree "Vorn/" of that version and build.
inline std::vector<TarEntry> releaseTree(const std::string& version, const std::string& build, unsigned machine = 62,
                                         const std::string& backendArch = "x86_64") {
  // machine and backendArch are set apart so that a test can make the program and its runtime
  // disagree. The python link climbs from backend-runtime through vorn and lib to Vorn, so it ends
  // at Vorn/bin/vorn, inside the tree.
  return {
      {.name = "Vorn/", .type = AE_IFDIR, .mode = 0755},
      {.name = "Vorn/bin/", .type = AE_IFDIR, .mode = 0755},
      {.name = "Vorn/bin/vorn", .mode = 0755, .content = elfHeader(machine)},
      {.name = "Vorn/lib/vorn/backend-runtime/", .type = AE_IFDIR, .mode = 0755},
      {.name = "Vorn/lib/vorn/backend-runtime/.vorn-architecture", .content = backendArch + "\n"},
      {.name = "Vorn/lib/vorn/backend-runtime/python", .type = AE_IFLNK, .mode = 0777, .link = "../../../bin/vorn"},
      {.name = "Vorn/share/vorn/build.json", .content = R"({"version":")" + version + R"(","build":")" + build + R"("})"},
      {.name = "Vorn/share/vorn/config.json", .content = R"({"CFBundleVersion":")" + build + R"("})"},
  };
}

// An installer's deps for build 41 (version 1.2.0) installed in root, proving releases with key.
inline UpdateInstaller::Deps installerDeps(VornClock& clock, ThreadPool& pool, const fs::path& root,
                                           const ReleaseKey& key) {
  UpdateInstaller::Deps d;
  // Clock and pool are held by pointer and must outlive each installer made from these deps.
  d.clock = &clock;
  d.pool = &pool;
  d.layout = platform::InstallLayout(root);
  d.executable = root / "41" / "bin" / "vorn";
  d.currentVersion = "1.2.0";
  d.currentBuild = "41";
  d.publicKey = key.publicBase64();
  return d;
}

}  // namespace vorn::services::update::testing
