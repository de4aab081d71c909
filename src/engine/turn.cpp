#include "engine/turn.h"

#include <string>

#include "engine/base_files.h"
#include "engine/exchange_path.h"
#include "engine/learning.h"
#include "engine/phrase_preparation.h"
#include "engine/reply_selection.h"
#include "engine/spoken_lines.h"
#include "platform/single_line.h"

namespace sob {

namespace {

// The phrase of the turn: the input line, or in the machine dialogue the
// whole exchange buffer (one phrase, however many lines the exchange file
// held). Either way as one line: a break at the end is dropped, breaks and
// tabs inside become blanks and control characters go, so that none of them
// reaches the phrase base or the log.
std::string readPhrase(const TurnContext& turn) {
    std::string phrase;
    if (turn.userMode.checked) phrase = singleLine(turn.input.text());
    if (turn.cpuMode.checked) phrase = singleLine(turn.exchange.Text());
    return phrase;
}

}  // namespace

void runTurn(TurnContext& turn) {
    Platform& platform = turn.platform;
    EngineState& state = turn.state;

    platform.random.randomize(platform.clock);

    std::string phrase = readPhrase(turn);
    if (phrase.empty()) return;
    // From here on this is the last turn: what an earlier one learnt can no
    // longer be taken back.
    state.lastLearnt = {};
    state.UserPhrase = phrase;
    state.RawPhrase = std::move(phrase);

    // Read before the echo: the repeat test compares with the line the user
    // sent last time, which is now second from the end.
    const std::string earlierLine = turn.transcript.line(turn.transcript.lineCount() - 2);

    platform.screen.busyCursor = true;

    state.UserPhrase = preparePhrase(state.UserPhrase);

    turn.sendCue.Play();
    turn.transcript.currentStyle = speakerStyle(turn.userColor, turn.userFont);
    turn.transcript.append(state.UserPhrase);
    turn.record.Add(std::string(userLabel) + state.UserPhrase);

    if (selectReply(turn, earlierLine) == Selection::NeedsFallback) giveFallbackReplyAndLearn(turn);

    turn.cpuCue.Play();
    turn.transcript.currentStyle = speakerStyle(turn.cpuColor, turn.cpuFont);
    turn.transcript.append(state.Answer);
    turn.record.Add(std::string(cpuLabel) + state.Answer);

    platform.screen.busyCursor = false;

    // One turn in three arms a spontaneous remark, drawn from the remarks
    // loaded here; the others drop a remark still pending.
    if (platform.random.Random(3) + 1 == 1) {
        turn.remarkTimer.setEnabled(true);
        turn.scratch.LoadFromFile(baseFiles::remarks);
    } else {
        turn.remarkTimer.setEnabled(false);
    }

    if (turn.cpuMode.checked) {
        checkExchangePath(turn.exchangePath.text());
        turn.exchange.Clear();
        turn.exchange.Add(state.Answer);
        turn.exchange.SaveToFile(turn.exchangePath.text());
    }

    state.PreviousReply = state.Answer;
    turn.input.setText("");
    state.IdleTicks = 0;
}

}  // namespace sob
