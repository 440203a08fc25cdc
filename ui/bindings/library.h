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
#include <type_traits>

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

// Calls an export with a signature written at the call; nullopt when it cannot
// be bound. Nothing checks that signature: the programs call the suite's
// libraries through CVN_CALL_EXPORT below, and these are for a library without
// export headers.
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

// An export named once, with the type of its declaration in the library's own
// export header: a call whose arguments or result disagree with the export
// does not compile. The result is the export's (nullopt when it cannot be
// bound), or for an export without one, false when it cannot be bound.
//   CVN_CALL_EXPORT(library(), bcNote_AddWord, index, data, ...)
//   CVN_EXPORT_OF(bcSpell_Init): a value to hand to a helper shared by exports of one declaration.
template <typename Declared>
struct Export;

template <typename R, typename... P>
struct Export<R(P...)> {
    using Result = std::conditional_t<std::is_void_v<R>, bool, std::optional<R>>;
    const char* name;

    Result operator()(Library& library, std::type_identity_t<P>... args) const {
        auto fn = reinterpret_cast<R (*)(P...)>(library.symbol(name));
        if constexpr (std::is_void_v<R>) {
            if (!fn) return false;
            fn(args...);
            return true;
        } else {
            if (!fn) return std::nullopt;
            return fn(args...);
        }
    }
};

#define CVN_EXPORT_OF(name) (::bindings::Export<decltype(::name)>{#name})
#define CVN_CALL_EXPORT(library, name, ...) CVN_EXPORT_OF(name)(library __VA_OPT__(, ) __VA_ARGS__)

// QString to the ANSI text (GB18030) that crosses the exports, and back.
std::string toAnsi(const QString& text);
QString fromAnsi(const char* text);

}  // namespace bindings
