// quirvel-cli on Windows.
//
// Standard input, output and error are used through their handles, never
// through the C runtime's streams, so no CR LF is added or taken away: texts
// pass byte for byte through pipes and redirections.
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "cli/failures.h"
#include "cli/platform.h"
#include "unicode/utf8.h"

namespace quirvel::cli::platform {
namespace {

// The W functions take wchar_t, 16 bits wide on Windows, as char16_t is.
std::wstring to_utf16(std::string_view text) {
  std::u16string utf16 = unicode::to_utf16(text);
  return {utf16.begin(), utf16.end()};
}

std::string to_utf8(std::wstring_view text) {
  return unicode::to_utf8(std::u16string(text.begin(), text.end()));
}

std::string last_reason() { return system_reason(GetLastError()); }

class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() {
    if (handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

// The one mapped input, as the exception handler sees it. A view whose pages
// can no longer be read (the file cut short or its drive gone) raises
// EXCEPTION_IN_PAGE_ERROR at every access to them; the handler lays zero
// pages over the view instead, so that the access goes on, and notes that
// the bytes changed.
struct WatchedView {
  char* begin = nullptr;
  std::size_t size = 0;
  bool changed = false;
};

WatchedView watched;

LONG CALLBACK on_exception(EXCEPTION_POINTERS* exception) {
  const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
  if (record.ExceptionCode != EXCEPTION_IN_PAGE_ERROR || record.NumberParameters < 2 ||
      watched.begin == nullptr) {
    return EXCEPTION_CONTINUE_SEARCH;
  }
  auto* address = reinterpret_cast<char*>(record.ExceptionInformation[1]);
  if (address < watched.begin || address >= watched.begin + watched.size)
    return EXCEPTION_CONTINUE_SEARCH;
  if (!UnmapViewOfFile(watched.begin) ||
      VirtualAlloc(watched.begin, watched.size, MEM_RESERVE | MEM_COMMIT, PAGE_READONLY) ==
          nullptr) {
    return EXCEPTION_CONTINUE_SEARCH;
  }
  watched.changed = true;
  return EXCEPTION_CONTINUE_EXECUTION;
}

class MappedFile : public Input {
 public:
  MappedFile(void* view, std::size_t size, const std::optional<std::string>& datei)
      : view_(view), size_(size), datei_(datei) {
    watched = {static_cast<char*>(view), size, false};
    handler_ = AddVectoredExceptionHandler(1, on_exception);
  }
  ~MappedFile() override {
    RemoveVectoredExceptionHandler(handler_);
    if (watched.changed) {
      VirtualFree(view_, 0, MEM_RELEASE);
    } else {
      UnmapViewOfFile(view_);
    }
    watched = {};
  }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::string_view bytes() const noexcept override {
    return {static_cast<const char*>(view_), size_};
  }
  // Unlocking pages that are not locked takes them out of the working set;
  // the call reports that they were not locked, which is expected.
  void release() noexcept override { VirtualUnlock(view_, size_); }
  void check_unchanged() const override {
    if (watched.changed) throw changed_while_read(datei_);
  }

 private:
  void* view_;
  std::size_t size_;
  std::optional<std::string> datei_;
  void* handler_;
};

// The view of a file on disk, or nothing when the file is empty or the
// system will not map it. The view keeps the mapping alive after its handle
// is closed.
std::unique_ptr<Input> map(HANDLE file, const std::optional<std::string>& datei) {
  LARGE_INTEGER size;
  if (GetFileType(file) != FILE_TYPE_DISK || !GetFileSizeEx(file, &size) || size.QuadPart <= 0 ||
      static_cast<std::uint64_t>(size.QuadPart) >= std::numeric_limits<std::size_t>::max()) {
    return nullptr;
  }
  Handle mapping(CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr));
  if (mapping.get() == nullptr) return nullptr;
  void* view = MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 0);
  if (view == nullptr) return nullptr;
  return std::make_unique<MappedFile>(view, static_cast<std::size_t>(size.QuadPart), datei);
}

// A pipe whose writer has gone reports that as an error; for a reader it is
// the end of the input.
std::string read_all(HANDLE file, const std::optional<std::string>& datei) {
  std::string bytes(1 << 16, '\0');
  std::size_t size = 0;
  while (true) {
    if (size == bytes.size()) bytes.resize(2 * bytes.size());
    DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - size, 1u << 30));
    DWORD count = 0;
    if (!ReadFile(file, bytes.data() + size, wanted, &count, nullptr)) {
      DWORD error = GetLastError();
      if (error == ERROR_BROKEN_PIPE) break;
      throw cannot_read(datei, system_reason(error));
    }
    if (count == 0) break;
    size += count;
  }
  bytes.resize(size);
  return bytes;
}

std::unique_ptr<Input> map_or_read(HANDLE file, const std::optional<std::string>& datei) {
  if (std::unique_ptr<Input> mapped = map(file, datei)) return mapped;
  return std::make_unique<BytesRead>(read_all(file, datei));
}

void write_all(HANDLE handle, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD count = 0;
    if (!WriteFile(handle, bytes.data(), wanted, &count, nullptr))
      throw cannot_write(last_reason());
    bytes.remove_prefix(count);
  }
}

}  // namespace

// Without the line break the system's descriptions end in.
std::string system_reason(unsigned long error) {
  wchar_t* buffer = nullptr;
  DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  if (length == 0) return "Fehler " + std::to_string(error);
  std::wstring reason(buffer, length);
  LocalFree(buffer);
  while (!reason.empty() &&
         (reason.back() == L'\n' || reason.back() == L'\r' || reason.back() == L' ')) {
    reason.pop_back();
  }
  return to_utf8(reason);
}

std::vector<std::string> start(int, char**) {
  // The C runtime's arguments are in the ANSI code page, which cannot hold
  // every file name: the command line is read again as UTF-16.
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> utf8;
  for (int i = 1; i < count; ++i) utf8.push_back(to_utf8(arguments[i]));
  LocalFree(arguments);
  return utf8;
}

std::unique_ptr<Input> open_input(const std::optional<std::string>& datei) {
  if (!datei) return map_or_read(GetStdHandle(STD_INPUT_HANDLE), datei);
  Handle file(CreateFileW(to_utf16(*datei).c_str(), GENERIC_READ,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) throw cannot_open(*datei, last_reason());
  return map_or_read(file.get(), datei);
}

void write_output(std::string_view bytes) { write_all(GetStdHandle(STD_OUTPUT_HANDLE), bytes); }

// A console shows UTF-16 whatever its code page; anything else gets UTF-8.
void write_error(std::string_view message) noexcept {
  HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode;
  try {
    if (GetConsoleMode(handle, &mode)) {
      std::wstring wide = to_utf16(message);
      DWORD written;
      WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    } else {
      write_all(handle, message);
    }
  } catch (...) {
    // Nowhere left to report it.
  }
}

}  // namespace quirvel::cli::platform
