# Shared by the fuzz scripts (source it): builds fuzz targets with clang under
# AddressSanitizer, UndefinedBehaviorSanitizer and libFuzzer in a build folder of
# their own, seeds corpora and runs a target.
#   fuzz_prepare <CMake option> <target> <build folder name> [seconds]
#                                             builds one target and sets $target, $build, $corpus, $seconds
#   fuzz_build <build folder> <CMake option that adds the targets> <target>...
#   fuzz_corpus <build folder> <target>       prints (and creates) the target's corpus folder
#   fuzz_seed <corpus> <reader byte> <file>   adds a file prefixed with the byte that picks its reader
#   fuzz_run <build folder> <target> <seconds> <max input length>
#   fuzz_exec <program> [argument...]         runs a program of the fuzz build (a seed writer)
#   fuzz_scratch                              sets $work to a scratch folder removed at exit
fuzz_top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

fuzz_build() {
    local build=$1 option=$2
    shift 2
    local san="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fsanitize=fuzzer-no-link -fno-omit-frame-pointer"
    # The platform layer is a shared library linked with --no-undefined: every module takes the
    # sanitizer runtimes as shared libraries.
    local link="-fsanitize=address,undefined -shared-libsan"
    CC=clang CXX=clang++ cmake -S "$fuzz_top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCVN_BUILD_GUI=OFF -D"$option"=ON -DCMAKE_C_FLAGS="$san" -DCMAKE_CXX_FLAGS="$san" \
        -DCMAKE_EXE_LINKER_FLAGS="$link" -DCMAKE_SHARED_LINKER_FLAGS="$link" >/dev/null
    cmake --build "$build" --target "$@"
}

fuzz_scratch() {
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
}

fuzz_prepare() {
    target=$2
    build=${CVN_FUZZ_BUILD_DIR:-$fuzz_top/$3}
    seconds=${4:-600}
    fuzz_build "$build" "$1" "$target"
    corpus=$(fuzz_corpus "$build" "$target")
}

fuzz_corpus() {
    local corpus="$1/fuzz-corpus/$2"
    mkdir -p "$corpus"
    echo "$corpus"
}

fuzz_seed() {
    local name
    name="$1/seed-$2-$(basename "$3")"
    [ -e "$name" ] || { printf "\\x$(printf %02x "$2")" >"$name"; cat "$3" >>"$name"; }
}

# Every program of the fuzz build takes the sanitizer runtimes as shared
# libraries, from clang's own folder.
fuzz_exec() {
    LD_LIBRARY_PATH=$(dirname "$(clang -print-file-name=libclang_rt.asan-x86_64.so)")${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH} \
    ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS} \
        "$@"
}

fuzz_run() {
    local build=$1 target=$2 seconds=$3 max_len=$4
    fuzz_exec "$build/bin/$target" -max_total_time="$seconds" -max_len="$max_len" -timeout=20 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$build/" "$build/fuzz-corpus/$target"
}
