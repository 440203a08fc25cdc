// Run-time binding of a suite library's exports: the library is opened by its
// file name on first use (RTLD_LAZY | RTLD_LOCAL) and each function is looked up
// in that library's own handle the first time it is called. A missing library or
// export is reported once on stderr and the call reports failure to its caller.
#pragma once

#include <QString>

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace bindings {

class Library {
public:
    explicit Library(std::string fileName) : fileName_(std::move(fileName)) {}
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // The address of an export, nullptr (reported once) when the library or the export is missing.
    void* symbol(const char* name);
    // True when the library opens and has the export (reports nothing).
    bool has(const char* name);
    const std::string& fileName() const { return fileName_; }

private:
    bool open(bool report);

    std::string fileName_;
    std::mutex mutex_;
    void* handle_ = nullptr;
    bool tried_ = false;
    std::string openError_;
    std::map<std::string, void*> symbols_;
};

// Calls an export with the given C signature; nullopt when it cannot be bound.
template <typename R, typename... Args>
std::optional<R> call(Library& library, const char* name, Args... args) {
    using Fn = R (*)(Args...);
    auto fn = reinterpret_cast<Fn>(library.symbol(name));
    if (!fn) return std::nullopt;
    return fn(args...);
}

// The same for exports without a result; false when it cannot be bound.
template <typename... Args>
bool callVoid(Library& library, const char* name, Args... args) {
    using Fn = void (*)(Args...);
    auto fn = reinterpret_cast<Fn>(library.symbol(name));
    if (!fn) return false;
    fn(args...);
    return true;
}

// QString to the ANSI text (GB18030) that crosses the exports, and back.
std::string toAnsi(const QString& text);
QString fromAnsi(const char* text);

}  // namespace bindings
