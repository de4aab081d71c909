/*
 * Builds each line the terminal session prints from fixed Russian wordings written as _cp
 * literals. s() copies each literal into a std::string so the pieces can be joined with + and with
 * the caller's text. Phrases, lines and commands supplied by the caller are framed by quoted(),
 * and numbers go in through std::to_string. Nothing is kept between calls; each call returns a
 * fresh string.
 */
#include "tty/messages.h"

#include "engine/base_files.h"
#include "platform/cp1251_literal.h"

namespace sob::tty::messages {

namespace {

// Copies a literal's text into a std::string so it can start a + chain.
std::string s(std::string_view text) {
    return std::string(text);
}

std::string quoted(const std::string& text) {
    // The guillemets are _cp literals like the wordings, so they share their encoding; text is
    // inserted unchanged.
    return s("«"_cp) + text + s("»"_cp);
}

}  // namespace

std::vector<std::string> help() {
    return {
        s("Напишите фразу и нажмите Enter. Команды:"_cp),
        s("  /помощь, /help            этот список"_cp),
        s("  /новый, /new              новый диалог"_cp),
        s("  /отмена, /undo            убрать последнюю строку диалога"_cp),
        s("  /раскладка, /layout       перевести последнюю фразу из латинской раскладки"_cp),
        s("                            в русскую и вернуть её в строку ввода (Ctrl+S —"_cp),
        s("                            то же для строки ввода)"_cp),
        s("  /забудь, /forget          забыть, чему научил последний ход"_cp),
        s("  /статистика, /stats       сколько фраз знает программа"_cp),
        s("  /машина [ПУТЬ [МС]], /cpu режим Cpu\\Cpu: разговор с другой копией"_cp),
        s("                            через файл обмена, ход раз в МС миллисекунд"_cp),
        s("  /человек, /user           режим Cpu\\User: разговор с человеком"_cp),
        s("  /выход, /exit, Ctrl+D     выход с записью диалога в журнал"_cp),
        s("  Ctrl+C                    выход без записи журнала"_cp),
        s("Фраза, которая начинается с «/», пишется с «//» в начале."_cp),
    };
}

std::string greeting() {
    return s("Собеседник. /помощь — команды, Ctrl+D — выход."_cp);
}

std::string forgetOutcome(const ForgetOutcome& o) {
    using Kind = ForgetOutcome::Kind;
    // The file name in parentheses is built once and placed after the quoted text in every wording
    // below.
    const std::string in = s(" ("_cp) + o.file + ")";
    // Each of the seven kinds handled here has its own wording. The three "Removed" kinds say what
    // was forgotten, the two that keep the answer say why, and the two "Gone" kinds say there is
    // nothing to forget. The empty string after the switch is reached only when no case matches.
    switch (o.kind) {
        case Kind::AlternativeRemoved:
            return s("Забыт ответ "_cp) + quoted(o.text) + s(" в строке "_cp) + quoted(o.line) +
                   in + s("; строка вернулась на своё место."_cp);
        case Kind::KeyRemoved:
            return s("Забыт ключ "_cp) + quoted(o.text) + in + ".";
        case Kind::EntryRemoved:
            return s("Забыта фраза "_cp) + quoted(o.text) + in + ".";
        case Kind::LineChanged:
            return s("Ответ "_cp) + quoted(o.text) +
                   s(" оставлен: строку с ним с тех пор изменила другая копия программы, теперь "
                     "она "_cp) +
                   quoted(o.line) + in + ".";
        case Kind::KeyAnswered:
            return s("Ключ "_cp) + quoted(o.text) +
                   s(" оставлен: другая копия программы с тех пор дала ему ответ, строка теперь "_cp) +
                   quoted(o.line) + in + ".";
        case Kind::LineGone:
            return s("Строки с "_cp) + quoted(o.text) + s(" уже нет"_cp) + in +
                   s(": забывать нечего."_cp);
        case Kind::EntryGone:
            return s("Фразы "_cp) + quoted(o.text) + s(" уже нет"_cp) + in +
                   s(": забывать нечего."_cp);
    }
    return {};
}

std::string learntNothing() {
    return s("Последний ход ничему не научил: забывать нечего."_cp);
}

std::string alreadyForgotten() {
    return s("То, чему научил последний ход, уже забыто."_cp);
}

std::string newDialogue() {
    return s("— Новый диалог —"_cp);
}

std::string undone(const std::string& line) {
    return s("Убрано: "_cp) + quoted(line);
}

std::string nothingToUndo() {
    return s("Убирать нечего: диалог пуст."_cp);
}

std::string nothingToConvert() {
    return s("Переводить нечего: фраз ещё не было."_cp);
}

std::string separatorsRefused() {
    return s("Знаки ^, _ и ; в строке ввода не принимаются; исправьте фразу."_cp);
}

std::string unknownCommand(const std::string& command) {
    return s("Неизвестная команда "_cp) + quoted(command) + s(". /помощь — список команд."_cp);
}

std::string badInterval(const std::string& interval) {
    // The range is only worded here; this function checks nothing.
    return s("Интервал "_cp) + quoted(interval) +
           s(" не годится: нужно целое число миллисекунд от 1 до 60000."_cp);
}

std::string machineDialogue(const std::string& path, int interval) {
    // path is inserted without quoted(), and interval as a plain decimal number.
    return s("Файл обмена "_cp) + path + s(", ход раз в "_cp) + std::to_string(interval) +
           s(" мс."_cp);
}

std::string errorLine(const std::string& text) {
    return s("Ошибка: "_cp) + text;
}

std::string logWritten() {
    // The log's name comes from baseFiles::dialogueLog, so this message follows that constant.
    return s("Диалог записан в журнал "_cp) + s(baseFiles::dialogueLog) + ".";
}

std::string leftWithoutLog() {
    return s("Выход без записи журнала."_cp);
}

}  // namespace sob::tty::messages
