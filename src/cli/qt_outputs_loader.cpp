// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_outputs_loader.h"

#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#include <unistd.h>
#endif

namespace fuelkart::cli {

namespace {

#ifdef _WIN32
using Handle = HMODULE;

// A null module handle asks for the path of the running program. If the call fails, n is 0, the
// path is empty, no slash is found and the result is ".".
std::wstring program_dir() {
    std::vector<wchar_t> buf(32768);
    const DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
    std::wstring path(buf.data(), n);
    const auto slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash);
}

std::vector<std::wstring> candidates() {
    const std::wstring dir = program_dir();
    const std::string file = qt_outputs_file;
    // Widens char by char, which is right only while the module's file name is plain ASCII.
    const std::wstring name(file.begin(), file.end());
    return {dir + L"\\" + name};
}

bool exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void* open_module(const std::wstring& path, std::string& error, Language lang) {
    HMODULE h = LoadLibraryW(path.c_str());
    if (h == nullptr) {
        error = tr_in(lang, FK_TR("cli", "код ошибки ")) + std::to_string(GetLastError());
        return nullptr;
    }
    return reinterpret_cast<void*>(GetProcAddress(h, qt_outputs_entry));
}
#else
// The folder of the running program, from the link the kernel keeps to it.
std::string program_dir() {
    std::vector<char> buf(4096);
    const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
    // readlink cuts a long path without an error and adds no NUL, so a completely filled buffer
    // counts as truncated and falls back to ".".
    if (n <= 0 || static_cast<std::size_t>(n) >= buf.size()) {
        return ".";
    }
    const std::string path(buf.data(), static_cast<std::size_t>(n));
    const auto slash = path.rfind('/');
    // Keeps the slash only when it is the root itself: "/usr/bin/x" gives "/usr/bin", while "/x"
    // gives "/" and not an empty string.
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + (slash == 0));
}

// Installed: bin/fuelkart-cli and lib/fuelkart/MODULE; built: the module beside the
// program.
std::vector<std::string> candidates() {
    const std::string dir = program_dir();
    return {dir + "/../lib/fuelkart/" + qt_outputs_file, dir + "/" + qt_outputs_file};
}

bool exists(const std::string& path) {
    return ::access(path.c_str(), F_OK) == 0;
}

void* open_module(const std::string& path, std::string& error, Language) {
    // RTLD_NOW resolves the module's function references here, so a missing one becomes a reported
    // error and not a crash in the middle of an output.
    void* h = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (h == nullptr) {
        const char* e = ::dlerror();
        error = e != nullptr ? e : path;
        return nullptr;
    }
    void* entry = ::dlsym(h, qt_outputs_entry);
    if (entry == nullptr) {
        error = path + ": " + qt_outputs_entry;
    }
    return entry;
}
#endif

} // namespace

// The first call decides for the object's lifetime: later calls skip the search and repeat its
// result, with the error text still in the first call's language.
Outcome QtOutputsModule::load(Language lang) {
    if (!tried_) {
        tried_ = true;
        error_ = tr_in(lang, FK_TR("cli", "модуль вывода PDF и PNG не найден"));
        for (const auto& path : candidates()) {
            if (!exists(path)) {
                continue;
            }
            std::string why;
            void* entry = open_module(path, why, lang);
            const QtOutputs* t =
                entry != nullptr ? reinterpret_cast<fuelkart_qt_outputs_fn>(entry)() : nullptr;
            if (t == nullptr) {
                error_ = tr_in(lang, FK_TR("cli", "модуль вывода PDF и PNG не загружен: ")) + why;
            } else if (t->table_size != sizeof(QtOutputs) || t->session_size != sizeof(Session)) {
                // The module works on this program's Session, so a different size of it or of the
                // entry table means the two disagree on layout, and the table is not kept.
                error_ =
                    tr_in(lang, FK_TR("cli", "модуль вывода PDF и PNG из другой сборки программы"));
            } else {
                table_ = t;
            }
            // The first candidate that exists settles the outcome even if it failed to load, so
            // its error is not replaced by that of a later path.
            break;
        }
    }
    return table_ != nullptr ? Outcome::done() : Outcome::failed(error_);
}

} // namespace fuelkart::cli
