// Start-up figures of the suite, each the median of five fresh processes and
// printed beside its target with the machine's load (run on an X display: under
// xvfb-run or scripts/own-display.sh; run.sh beside this file runs it after the
// decoder benchmark, whose MP3s it takes):
//   - cvnvtr3's launch to its first window on screen: the window mapped and its
//     first frame drawn (the screen under it no longer the desktop);
//   - a process that opens libhxcomm2013 and converts a one-second MP3 to WAV,
//     over the conversion itself and over a process that does nothing;
//   - cvnvtr3 launched with a one-hour MP3 it never opened: its first window on
//     screen beside the bare launch's in the same run, and its waveform made (the
//     digest written with the sound's file time).
//   startup_bench [one-hour MP3 [cvnvtr3 to time instead of the built one]]
#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sched.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "figures.h"
#include "process_times.h"

namespace fs = std::filesystem;
using cvn::bench::median;
using cvn::bench::runCommand;
using cvn::bench::timeProgram;
using cvn::bench::wallSeconds;

namespace {

constexpr int kRuns = 5;
const fs::path kBin = CVN_BIN_DIR;
const fs::path kData = CVN_BENCH_DATA;

double medianOf(const std::function<double()>& run) {
    std::vector<double> values;
    for (int i = 0; i < kRuns; ++i) values.push_back(run());
    return median(values);
}

double readNumber(const fs::path& file) {
    std::ifstream in(file);
    double value = -1;
    in >> value;
    return value;
}

// The program folder and settings of the launched programs: one for all runs, as a
// learner's machine has one.
void setHome() {
    const fs::path home = kData / "home";
    fs::create_directories(home / "config");
    setenv("CVN_HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    setenv("CVN_MEDIA_OUTPUT", "null", 1);
    setenv("CVN_NONINTERACTIVE", "1", 1);
    setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
}

// The engines a process had mapped, read from its /proc/<pid>/maps.
struct EnginesLoaded {
    bool mpv = false;
    bool web = false;
};

EnginesLoaded enginesOf(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    EnginesLoaded found;
    for (std::string line; std::getline(maps, line);) {
        found.mpv = found.mpv || line.find("/libmpv.so") != std::string::npos;
        found.web = found.web || line.find("/libQt6WebEngine") != std::string::npos;
    }
    return found;
}

const char* loadedWord(bool loaded) {
    return loaded ? "loaded" : "not loaded";
}

// What cvnvtr3 had mapped when its first window showed, in the latest run.
EnginesLoaded atFirstWindow;

// The program timed: the built cvnvtr3, or the one given on the command line.
fs::path program = kBin / "cvnvtr3";

// The screen's pixels of a place, as the server holds them (32 bits each).
std::vector<std::uint32_t> screenPixels(xcb_connection_t* x, xcb_window_t root, int left, int top, int width,
                                        int height) {
    std::vector<std::uint32_t> pixels;
    xcb_get_image_reply_t* reply =
        xcb_get_image_reply(x,
                            xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, root, static_cast<int16_t>(left),
                                          static_cast<int16_t>(top), static_cast<uint16_t>(width),
                                          static_cast<uint16_t>(height), ~0u),
                            nullptr);
    if (!reply) return pixels;
    const auto* data = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(reply));
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (reply->depth == 24 && static_cast<std::size_t>(xcb_get_image_data_length(reply)) >= count * 4)
        pixels.assign(data, data + count);
    std::free(reply);
    return pixels;
}

bool sameFileTime(const fs::path& a, const fs::path& b) {
    struct stat first {
    }, second{};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_size > 0 &&
           first.st_mtim.tv_sec == second.st_mtim.tv_sec;
}

struct Launch {
    double window = -1;    // the first window mapped
    double frame = -1;     // its first frame on screen
    double waveform = -1;  // the digest of the sound written (when a sound was given)
};

// Starts cvnvtr3 (with sound, when given) and times its first window's mapping and
// first frame, and with a sound the digest its waveform is drawn from.
Launch launch(const fs::path& sound = {}, const fs::path& digest = {}) {
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "no X display: run under xvfb-run or scripts/own-display.sh\n");
        std::exit(1);
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const xcb_window_t root = screen->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    const int screenWidth = screen->width_in_pixels, screenHeight = screen->height_in_pixels;
    const std::vector<std::uint32_t> desktop = screenPixels(x, root, 0, 0, screenWidth, screenHeight);
    xcb_flush(x);
    std::vector<std::string> args{program.string()};
    if (!sound.empty()) args.push_back(sound.string());
    const double start = wallSeconds();
    const pid_t pid = cvn::bench::startProgram(args);
    Launch times;
    int left = 0, top = 0, width = 0, height = 0;
    pollfd fd{xcb_get_file_descriptor(x), POLLIN, 0};
    auto finished = [&] { return times.frame >= 0 && (digest.empty() || times.waveform >= 0); };
    while (!finished() && wallSeconds() - start < 60) {
        poll(&fd, 1, times.window < 0 ? 50 : 2);
        while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
            const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY && !map->override_redirect &&
                times.window < 0) {
                xcb_get_geometry_reply_t* geometry =
                    xcb_get_geometry_reply(x, xcb_get_geometry(x, map->window), nullptr);
                xcb_translate_coordinates_reply_t* place = xcb_translate_coordinates_reply(
                    x, xcb_translate_coordinates(x, map->window, root, 0, 0), nullptr);
                if (geometry && place && geometry->width >= 400 && geometry->height >= 150) {
                    times.window = wallSeconds() - start;
                    atFirstWindow = enginesOf(pid);
                    left = std::max(0, int(place->dst_x));
                    top = std::max(0, int(place->dst_y));
                    width = std::min(int(geometry->width), screenWidth - left);
                    height = std::min(int(geometry->height), screenHeight - top);
                }
                std::free(geometry);
                std::free(place);
            }
            std::free(event);
        }
        if (times.window >= 0 && times.frame < 0 && !desktop.empty()) {
            // Drawn when most of its place no longer shows the desktop.
            const std::vector<std::uint32_t> now = screenPixels(x, root, left, top, width, height);
            std::size_t changed = 0;
            for (int row = 0; row < height && !now.empty(); ++row)
                for (int column = 0; column < width; ++column)
                    changed += (now[std::size_t(row) * width + column] & 0xffffff) !=
                               (desktop[std::size_t(top + row) * screenWidth + left + column] & 0xffffff);
            if (changed * 2 > std::size_t(width) * height) times.frame = wallSeconds() - start;
        }
        if (!digest.empty() && times.waveform < 0 && sameFileTime(digest, sound))
            times.waveform = wallSeconds() - start;
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    xcb_disconnect(x);
    if (!finished()) {
        std::fprintf(stderr, "cvnvtr3 showed no window%s within 60 s\n",
                     digest.empty() ? "" : " or waveform");
        std::exit(1);
    }
    return times;
}

// The child's side of the converter figure: opens the library, converts, writes
// the conversion's wall time and whether the heavy engines came along.
int convertInChild(const char* mp3, const char* wav, const char* timeFile) {
    void* library = dlopen((kBin / "libhxcomm2013.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) return 2;
    using Convert = int (*)(const char*, const char*, int*);
    auto convert = reinterpret_cast<Convert>(dlsym(library, "vcMp3ToWav"));
    if (!convert) return 3;
    const double start = wallSeconds();
    if (convert(mp3, wav, nullptr) != 0) return 4;
    const double seconds = wallSeconds() - start;
    auto loaded = [](const char* name) {
        void* handle = dlopen(name, RTLD_NOW | RTLD_NOLOAD);
        if (handle) dlclose(handle);
        return handle != nullptr;
    };
    std::FILE* out = std::fopen(timeFile, "w");
    if (!out) return 5;
    std::fprintf(out, "%.6f %d %d\n", seconds, loaded("libmpv.so.2"), loaded("libQt6WebEngineCore.so.6"));
    std::fclose(out);
    return 0;
}

void converterFigure(const fs::path& self, const fs::path& hour) {
    const fs::path second = kData / "one_second.mp3";
    if (!fs::exists(second))
        runCommand("ffmpeg -v error -y -i '" + hour.string() + "' -t 1 -c copy '" + second.string() + "'");
    const fs::path wav = kData / "one_second.wav", timeFile = kData / "convert.time";
    const double nothing = medianOf([&] { return timeProgram({self.string(), "--nothing"}).wall; });
    std::vector<double> process, conversion;
    for (int i = 0; i < kRuns; ++i) {
        process.push_back(
            timeProgram({self.string(), "--convert", second.string(), wav.string(), timeFile.string()}).wall);
        conversion.push_back(readNumber(timeFile));
    }
    std::ifstream in(timeFile);
    double ignored = 0;
    int mpv = 0, web = 0;
    in >> ignored >> mpv >> web;
    const double over = median(process) - median(conversion) - nothing;
    std::printf("converting process, over the conversion    %6.3f s  (target at most 0.05 s)  load %s\n",
                over, cvn::bench::loadAverage().c_str());
    std::printf("   process %.3f s, conversion %.3f s, an empty process %.3f s; libmpv %s, WebEngine %s\n",
                median(process), median(conversion), nothing, loadedWord(mpv), loadedWord(web));
}

// The learner's start of the program: the start-up tips are off.
void turnTipsOff() {
    for (const auto& entry : fs::recursive_directory_iterator(kData / "home" / "config")) {
        if (entry.path().extension() != ".ini") continue;
        std::ifstream in(entry.path());
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (std::size_t at = text.find("ShowTips=1"); at != std::string::npos;
             at = text.find("ShowTips=1", at))
            text[at + 9] = '0';
        std::ofstream(entry.path()) << text;
    }
}

// Bare launches and launches with the hour (never opened: its digest is removed
// first) in turn, so both meet the same machine.
void launchFigures(const fs::path& hour) {
    const fs::path digest = kData / "home" / "wavegraph" / (hour.stem().string() + ".tmp");
    std::vector<double> bare, bareWindow, window, frame, waveform;
    EnginesLoaded bareEngines;
    for (int i = 0; i < kRuns; ++i) {
        const Launch bareLaunch = launch();
        bareEngines = atFirstWindow;
        bare.push_back(bareLaunch.frame);
        bareWindow.push_back(bareLaunch.window);
        fs::remove(digest);
        const Launch withHour = launch(hour, digest);
        window.push_back(withHour.window);
        frame.push_back(withHour.frame);
        waveform.push_back(withHour.waveform);
    }
    const double bareFrame = median(bare);
    std::printf("launch to the first window on screen       %6.3f s  (target at most 0.3 s)   load %s\n",
                bareFrame, cvn::bench::loadAverage().c_str());
    std::printf("   its window mapped %.3f s; at the first window: libmpv %s, WebEngine %s\n",
                median(bareWindow), loadedWord(bareEngines.mpv), loadedWord(bareEngines.web));
    std::printf(
        "launch with a one-hour MP3 never opened, its first window on screen %6.3f s"
        "  (target at most %.3f s: 1.2 x the bare launch)\n",
        median(frame), 1.2 * bareFrame);
    std::printf("   its window mapped %.3f s, its waveform made %.3f s  load %s\n", median(window),
                median(waveform), cvn::bench::loadAverage().c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--nothing") return 0;
    if (argc == 5 && std::string(argv[1]) == "--convert") return convertInChild(argv[2], argv[3], argv[4]);
    // Absolute: the launched program makes its program folder the current one.
    const fs::path hour =
        fs::absolute(argc > 1 ? fs::path(argv[1]) : kData.parent_path() / "mpeg" / "one_hour.mp3");
    if (!fs::exists(hour)) {
        std::fprintf(stderr, "%s is missing: run mpeg_bench first (it makes it)\n", hour.c_str());
        return 1;
    }
    fs::create_directories(kData);
    setHome();
    const fs::path self = fs::canonical("/proc/self/exe");
    // The cores the program may use (fewer than the machine's under taskset).
    cpu_set_t usable;
    const long cores = sched_getaffinity(0, sizeof usable, &usable) == 0 ? CPU_COUNT(&usable)
                                                                          : sysconf(_SC_NPROCESSORS_ONLN);
    std::printf("median of %d fresh processes, %ld cores\n", kRuns, cores);
    if (argc > 2) program = fs::absolute(argv[2]);
    launch();  // the first run makes the program folder and the settings
    turnTipsOff();
    launchFigures(hour);
    converterFigure(self, hour);
    return 0;
}
