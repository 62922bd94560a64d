#pragma once
// Whether a file may be loaded into the window as code: the check made
// before dlopen, which itself checks neither who may change the file nor
// whether it is whole.
//
// Trusted: as trust::Refusal says (trust/trusted_path.h): the file, its
// directory and every directory above it owned by root or by the user
// running the window, and none of them changeable by anyone else. Whole: an ELF shared object of this machine whose every loaded
// segment lies within the file, so that loading it cannot fault on a page
// past its end (a truncated copy would end the window with SIGBUS).
//   "/usr/lib/x86_64-linux-gnu/formulas/formulas-steps.so" -> accepted
//   "/tmp/x/formulas-steps.so", /tmp/x of mode 1777 -> refused,
//       "/tmp/x is writable by others (mode 1777)"

#include <string>

struct ModuleCheck {
  std::string path;     // the file, its links resolved: what to load
  std::string refusal;  // why it may not be loaded; empty when it may
};

ModuleCheck CheckModuleFile(const std::string& place);
