#!/usr/bin/env bash
# Makes a sample mailbox of recorded messages, as the host's answering machine leaves them:
# spoken with espeak-ng, converted by sox into the formats modems record.
# Usage: make-mailbox.sh FOLDER
set -euo pipefail
dir=$1
rm -rf "$dir"
mkdir -p "$dir"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

say() { espeak-ng -v ru -s 150 -w "$tmp/$1.wav" "$2"; }
say a "Здравствуйте, это Иван. Перезвоните мне, пожалуйста, вечером."
say b "Добрый день. Ваш заказ готов, его можно забрать завтра."
say c "Алло, это мама. Позвони, когда сможешь."
say d "Напоминаем о встрече в понедельник в десять часов."
say e "Это тестовое сообщение."
say f "Здравствуйте, вам звонят из банка по поводу вашей карты."
say g "Привет, это Оля. Я задержусь на работе, буду в восемь."

sox "$tmp/a.wav" -r 8000 -b 8 -e unsigned-integer -c 1 "$dir/20261221_0915_4951234567.wav"
sox "$tmp/b.wav" -r 11025 -b 16 -e signed-integer -c 1 "$dir/20261221_1402_4957654321.wav"
sox "$tmp/c.wav" -r 11025 -b 16 -e signed-integer -c 2 "$dir/20261222_0833_9161112233.wav"
sox "$tmp/d.wav" -r 8000 -e ms-adpcm -c 1 "$dir/20261222_1010_4950001122.wav"
sox "$tmp/e.wav" -r 8000 -b 16 -e signed-integer -c 1 "$dir/~20261220_1800_4953334455.wav"
sox "$tmp/f.wav" -r 8000 -e ima-adpcm -c 1 "$dir/20261223_0940_4957778899.wav"
sox "$tmp/g.wav" -r 8000 -t wav -e gsm-full-rate -c 1 "$dir/20261223_1725_9163334455.wav"
: > "$dir/20261222_1130_4959998877.wav"   # the caller hung up: an empty message

# Each file carries the time of its recording, as its name tells it.
for f in "$dir"/*.wav; do
  n=$(basename "$f" .wav); n=${n#\~}
  touch -d "${n:0:4}-${n:4:2}-${n:6:2} ${n:9:2}:${n:11:2}" "$f"
done
echo "$dir"
