/*
 * Sets up a TurnRig in the Cpu\User mode with both cue players opened on the recording audio and
 * short word lists, and runs a turn by placing a phrase in the input line before calling runTurn.
 * writeSmallBase writes each phrase-base file through a PhraseList, so the bytes follow the list's
 * own text format. isWellFormedKeywordLine checks one keyword-file line against that file's
 * grammar.
 */
#include "support/turn_rig.h"

#include <filesystem>
#include <initializer_list>

#include "engine/base_files.h"
#include "platform/file_system.h"

namespace sob::testing {

TurnRig::TurnRig() {
    userMode.checked = true;
    exchangePath.setText("D:\\Txt.Dat");
    // Opened on the recording audio and the virtual clock, so the cues a turn plays are recorded
    // in tp.audio.started.
    sendCue.Open(tp.audio, tp.clock);
    cpuCue.Open(tp.audio, tp.clock);
    // Entry 0 stays empty in both lists; the real words start at index 1.
    exchange.assign({"", w(" ЛОХ"), w("ГАД "), w("ГАД."), w("ДУРА"), w("ХЕР?")});
    topicWords.assign({"", w(" ИМЯ"), w("ХОЧУ"), w("СПАТЬ"), w("МАМА")});
}

void TurnRig::say(std::string_view phrase) {
    input.setText(std::string(phrase));
    runTurn(turn);
}

void TurnRig::useMachineDialogue(const std::string& exchangeFile) {
    userMode.checked = false;
    cpuMode.checked = true;
    exchangePath.setText(exchangeFile);
}

const std::vector<std::string_view>& phraseBaseFiles() {
    // Function-local static: built once on the first call and then shared by every caller.
    static const std::vector<std::string_view> files = {
        baseFiles::keywords,          baseFiles::repeatReplies,   baseFiles::abuseReplies,
        baseFiles::longPhraseReplies, baseFiles::questionReplies, baseFiles::statementReplies,
        baseFiles::idlePrompts,       baseFiles::remarks};
    return files;
}

void writeSmallBase() {
    // Relative to the current working folder, which in tests is a TempWorkDir.
    std::filesystem::create_directories("Base");
    auto put = [](std::string_view file, std::initializer_list<const char*> utf8Lines) {
        PhraseList list;
        std::vector<std::string> entries;
        for (const char* line : utf8Lines) entries.push_back(w(line));
        list.assign(std::move(entries));
        // Written as a user's editor writes a file, over whatever is there: a
        // list refuses to write over a file that a load found damaged.
        writeWholeFile(file, list.Text());
    };
    // The first entry is the header line; lines starting with "_" or "__" are branch lines, and
    // the line ending in "@" is a main line.
    put(baseFiles::keywords,
        {"Фразы программы", "ПРИВЕТ^Привет!;Здравствуй.;", "_КАК ДЕЛА^Хорошо, а у тебя?;",
         "__ТОЖЕ^Вот и славно.;", "ПОКА^До свидания.;Пока-пока.;@", "КАК ТЕБЯ ЗОВУТ?^"});
    put(baseFiles::repeatReplies, {"Ты это уже говорил.", "Повторяешься."});
    put(baseFiles::abuseReplies, {"Не ругайся.", "Фу."});
    put(baseFiles::longPhraseReplies, {"Как длинно!", "Много слов."});
    put(baseFiles::questionReplies, {"Не знаю.", "Угадай?"});
    put(baseFiles::statementReplies, {"Понятно.", "Интересно."});
    put(baseFiles::idlePrompts, {"Ты здесь?"});
    put(baseFiles::remarks, {"Замечания", "Я люблю думать."});
}

bool isWellFormedKeywordLine(std::string_view line) {
    // depth counts the leading underscores: "__ТОЖЕ^..." gives 2, while an empty or all-underscore
    // line gives npos and fails.
    const std::size_t depth = line.find_first_not_of('_');
    if (depth == std::string_view::npos) return false;
    const std::size_t caret = line.find('^', depth);
    // caret == depth means an empty key, as in "_^b;".
    if (caret == std::string_view::npos || caret == depth) return false;
    if (line.substr(depth, caret - depth).find(';') != std::string_view::npos) return false;
    std::string_view rest = line.substr(caret + 1);
    // Only a main line may drop a final "@": "ПОКА^До свидания.;Пока-пока.;@" leaves two
    // alternatives and passes, while on a branch line the "@" stays and fails the loop because no
    // ";" follows it.
    if (depth == 0 && rest.ends_with('@')) rest.remove_suffix(1);
    // What is left is a run of non-empty alternatives, each ended by ";".
    while (!rest.empty()) {
        const std::size_t end = rest.find(';');
        // end == 0 rejects an empty alternative, as in "A^b;;"; a key with nothing after "^", such
        // as "КАК ТЕБЯ ЗОВУТ?^", never enters the loop and passes.
        if (end == std::string_view::npos || end == 0) return false;
        rest.remove_prefix(end + 1);
    }
    return true;
}

}  // namespace sob::testing
