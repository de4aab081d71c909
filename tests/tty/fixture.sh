# Sourced by the terminal program's tests: a small phrase base whose every
# list has one entry, so that each reply is known in advance.

# make_base FOLDER: writes FOLDER/Base with the keyword file, the lists
# and an empty dialogue log (Windows-1251, CR LF). No Sound folder: the
# terminal program needs none.
make_base() {
    local base="$1/Base"
    mkdir -p "$base"
    write_list "$base/Words.Dat" "Фразы программы" "ПРИВЕТ^Здравствуй!;" "_КАК ДЕЛА^Отлично.;" \
        "ПОКА^До свидания.;@"
    write_list "$base/W1.Dat" "Не знаю."
    write_list "$base/W2.Dat" "Понятно."
    write_list "$base/Povtor.Dat" "Ты это уже говорил."
    write_list "$base/X.Dat" "Не ругайся."
    write_list "$base/BigString.Dat" "Как длинно!"
    write_list "$base/Pause.Dat" "Ты здесь?"
    write_list "$base/AI.dat" "Замечания" "Я люблю думать."
    : >"$base/Log.Mardun"
}

# write_list FILE LINE...: the lines in Windows-1251, each ended by CR LF.
write_list() {
    local file=$1
    shift
    printf '%s\r\n' "$@" | iconv -f UTF-8 -t CP1251 >"$file"
}
