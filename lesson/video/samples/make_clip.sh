#!/usr/bin/env bash
# Makes the video lesson sample: "clip.mkv" (a moving test picture with four
# spoken lines, about 11 s), its subtitles "clip.srt" and the sentence book
# "clip.vtj" imported from them by the suite's own library.
# Usage: make_clip.sh BUILD_DIR   (the library is BUILD_DIR/bin/libpellowdll.so)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?build folder}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

english=("Welcome to the video lesson." "Please listen and repeat after me." "This is the third line."
         "Thank you for watching.")
chinese=("欢迎来到视频课。" "请听并跟我重复。" "这是第三行。" "谢谢观看。")
lead_ms=1000 gap_ms=800 tail_ms=1200

# Each line spoken at 16 kHz mono; the subtitle spans follow the speech.
pos=$lead_ms
sox -n -r 16000 -c 1 -b 16 "$work/lead.wav" trim 0 $(printf '0.%03d' $lead_ms)
parts=("$work/lead.wav")
: > "$work/clip.srt"
ms() { printf '%02d:%02d:%02d,%03d' $(($1 / 3600000)) $(($1 / 60000 % 60)) $(($1 / 1000 % 60)) $(($1 % 1000)); }
for i in "${!english[@]}"; do
    espeak-ng -s 150 -w "$work/raw$i.wav" "${english[$i]}"
    sox "$work/raw$i.wav" -r 16000 -c 1 -b 16 "$work/line$i.wav"
    len=$(soxi -D "$work/line$i.wav" | awk '{printf "%d", $1 * 1000}')
    end=$((pos + len))
    printf '%d\r\n%s --> %s\r\n%s\r\n%s\r\n\r\n' $((i + 1)) "$(ms $pos)" "$(ms $end)" "${english[$i]}" \
        "${chinese[$i]}" >> "$work/clip.srt"
    sox -n -r 16000 -c 1 -b 16 "$work/gap$i.wav" trim 0 $(printf '0.%03d' $gap_ms)
    parts+=("$work/line$i.wav" "$work/gap$i.wav")
    pos=$((end + gap_ms))
done
sox -n -r 16000 -c 1 -b 16 "$work/tail.wav" trim 0 $(printf '%d.%03d' $((tail_ms / 1000)) $((tail_ms % 1000)))
parts+=("$work/tail.wav")
sox "${parts[@]}" "$work/speech.wav"
seconds=$(soxi -D "$work/speech.wav")

# A small, slow picture keeps the file well under 1 MB.
ffmpeg -v error -y -f lavfi -i "testsrc=size=192x144:rate=8:duration=$seconds" -i "$work/speech.wav" \
    -c:v libx264 -preset veryslow -crf 36 -pix_fmt yuv420p -c:a libopus -b:a 16k -ac 1 -shortest \
    "$here/clip.mkv"

# The subtitle file as the suite reads it (UTF-8 with its byte-order mark), and the book.
printf '\xef\xbb\xbf' | cat - "$work/clip.srt" > "$here/clip.srt"
rm -f "$here/clip.vtj"
python3 - "$build/bin/libpellowdll.so" "$here/clip.mkv" "$here/clip.srt" "$here/clip.vtj" <<'PY'
import ctypes, sys
lib = ctypes.CDLL(sys.argv[1])
media, srt, book = (a.encode() for a in sys.argv[2:5])
result = lib.bcPellowBook_ImportSrt(media, srt, book, 0, 0)
count = lib.bcGetPellowBookSentenceNum(book)
if result < 0 or count != 4:
    sys.exit(f"import failed: result {result}, {count} records")
PY
ls -l "$here/clip.mkv" "$here/clip.srt" "$here/clip.vtj"
