#include "commentary/pvt_commentary.h"

#include "commentary/commentary.h"
#include "engine/bout_context.h"
#include "engine/bout_driver.h"
#include "engine/display.h"

namespace korvell {

void CPvtCommentary1::Clinching(int, Single& fAdditionalTime) {
    if (context_.Roll(100) <= 20) fAdditionalTime = 6.0f;
}

void CPvtCommentary1::Filler(bool ResetCount) {
    if (context_.Roll(100) <= 65) return;
    if (ResetCount) fillerCount_ = 0;
    ++fillerCount_;
    // The further into an exchange, the less likely another filler line: always for the first,
    // one in two for the second, down to one in ten for the sixth, and none after that.
    if (fillerCount_ > 6) return;
    const bool line = fillerCount_ <= 1 || context_.Roll(100) <= 70 - 10 * fillerCount_;
    if (line) WriteFillerLine();
    const int whole = context_.Roll(3, 2);
    const int tenths = context_.Roll(5, 1);
    AdvanceClock(context_, static_cast<Single>(whole) + static_cast<Single>(tenths) / 10.0f);
}

void CPvtCommentary1::WriteFillerLine() {
    // The filler deck's wording arrives with the play-by-play texts; the clock runs on anyway.
}

void CPvtCommentary3::KDPunch(int, int, bool IsAutomaticKO) {
    if (!IsAutomaticKO) AdvanceClock(context_, 4.5f);
}

Integer CPvtCommentary3::KDCount(int, int iTimeDown) {
    const int introductions = owner_.GroupCount(3900);
    if (introductions > 0) {
        int k = context_.Roll(introductions);
        while (introductions > 1 && k == lastCountIntroduction_) k = context_.Roll(introductions);
        lastCountIntroduction_ = k;
        owner_.WriteCommentary(owner_.Text(3900 + k), kColourWhite, false);
    }
    const CBout& bout = context_.Bout();
    for (int n = 1; n <= iTimeDown; ++n) {
        AdvanceClock(context_, 0.1f);
        if (context_.State.SecondsLeft < 0.5f) break;
        owner_.WriteCommentary(owner_.Text(3950 + n), kColourWhite, true);
        if (!bout.HideContinue && !bout.NoDisplay) Delay(context_, 150);
    }
    return 0;
}

}  // namespace korvell
