#include "trust/trusted_path.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace trust {
namespace {

std::string Octal(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

// Why `status`, of the file or directory `path`, is not one only root or
// the user can change; empty when it is. In a sticky directory above the
// file's own, others may change only their own entries.
std::string Untrusted(const std::string& path, const struct stat& status, bool above) {
  if (status.st_uid != 0 && status.st_uid != geteuid()) {
    return path + " is owned by user " + std::to_string(status.st_uid) + ", neither root nor the user running it";
  }
  const bool sticky_above = above && S_ISDIR(status.st_mode) && (status.st_mode & S_ISVTX);
  if ((status.st_mode & (S_IWGRP | S_IWOTH)) && !sticky_above) {
    return path + " is writable by " + ((status.st_mode & S_IWOTH) ? "others" : "its group") + " (mode " +
           Octal(status.st_mode) + ")";
  }
  return {};
}

// The file's directory and every one above it.
std::string UntrustedDirectory(const std::string& file) {
  std::string directory = file.substr(0, file.rfind('/'));
  for (bool above = false;; above = true) {
    const std::string shown = directory.empty() ? "/" : directory;
    struct stat status {};
    if (lstat(shown.c_str(), &status) != 0) return shown + ": " + std::strerror(errno);
    if (std::string why = Untrusted(shown, status, above); !why.empty()) return why;
    if (directory.empty()) return {};
    directory.erase(directory.rfind('/'));
  }
}

}  // namespace

std::string Refusal(const std::string& file, const struct stat& status) {
  if (!S_ISREG(status.st_mode)) return "not a regular file";
  if (std::string why = Untrusted(file, status, false); !why.empty()) return why;
  return UntrustedDirectory(file);
}

}  // namespace trust
