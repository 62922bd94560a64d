/*
 * Decides whether a module file may be loaded: it resolves the links, opens the result, and checks
 * ownership first and completeness second. Status and headers are both read from the one
 * descriptor, so they describe the same file. The first failure found becomes the refusal.
 */
#include "ui/module_trust.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "trust/trusted_path.h"

namespace {

// A short read counts as a failure, so a header is never used half filled.
bool ReadAt(int descriptor, void* into, std::size_t size, off_t offset) {
  return pread(descriptor, into, size, offset) == static_cast<ssize_t>(size);
}

// Why the open file is not a whole ELF shared object of this machine.
std::string Incomplete(int descriptor, off_t size) {
  ElfW(Ehdr) header {};
  if (!ReadAt(descriptor, &header, sizeof header, 0) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) {
    return "not an ELF file";
  }
  const bool native = header.e_ident[EI_CLASS] == (sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32) &&
                      header.e_type == ET_DYN && header.e_phentsize == sizeof(ElfW(Phdr));
  if (!native) return "not a shared object of this machine";
  const auto end = static_cast<unsigned long long>(size);
  const auto table_end = static_cast<unsigned long long>(header.e_phoff) + 1ULL * header.e_phnum * sizeof(ElfW(Phdr));
  if (table_end > end) return "truncated: its program headers end past its " + std::to_string(end) + " bytes";
  for (unsigned index = 0; index < header.e_phnum; ++index) {
    ElfW(Phdr) segment {};
    if (!ReadAt(descriptor, &segment, sizeof segment, static_cast<off_t>(header.e_phoff + index * sizeof segment))) {
      return "unreadable program header";
    }
    const auto segment_end = static_cast<unsigned long long>(segment.p_offset) + segment.p_filesz;
    // Only PT_LOAD segments are mapped when loading. The first comparison catches a sum that
    // wrapped around; the second catches a cut file: offset 4096 plus 8192 bytes needs 12288.
    if (segment.p_type == PT_LOAD && (segment_end < segment.p_offset || segment_end > end)) {
      return "truncated: a segment needs " + std::to_string(segment_end) + " bytes, the file has " +
             std::to_string(end);
    }
  }
  // Section headers often come last in the file, so this can catch a cut that spared the segments.
  const auto sections_end = static_cast<unsigned long long>(header.e_shoff) + 1ULL * header.e_shnum * header.e_shentsize;
  if (sections_end > end) return "truncated: its section headers end past its " + std::to_string(end) + " bytes";
  return {};
}

}  // namespace

ModuleCheck CheckModuleFile(const std::string& place) {
  ModuleCheck check;
  const std::unique_ptr<char, decltype(&std::free)> resolved(realpath(place.c_str(), nullptr), &std::free);
  if (!resolved) {
    check.refusal = std::strerror(errno);
    return check;
  }
  check.path = resolved.get();
  // O_NOFOLLOW fails if the resolved name has since become a link, and O_NONBLOCK keeps a FIFO
  // from blocking the open.
  const int descriptor = open(check.path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (descriptor < 0) {
    check.refusal = std::strerror(errno);
    return check;
  }
  struct stat status {};
  if (fstat(descriptor, &status) != 0) {
    check.refusal = std::strerror(errno);
  } else if (std::string why = trust::Refusal(check.path, status); !why.empty()) {
    check.refusal = why;
  } else {
    check.refusal = Incomplete(descriptor, status.st_size);
  }
  close(descriptor);
  return check;
}
