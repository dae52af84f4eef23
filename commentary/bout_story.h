#pragma once
// What the commentary has told of the bout so far, so that a line drawn later does not
// contradict one said earlier: who has been hurt or dropped in this round and in the bout, who
// has been called tired, how much of the commentary has gone to the crowd and the arena, whether
// the round's action has started (the corners talk only before it), which damage the listener
// has already heard about, and the knockdown punch whose line waits for the count. One story
// belongs to one bout's CCommentary and is kept up by the commentary classes as they write.

#include <array>
#include <cstdint>

namespace korvell {

struct BoutStory {
    int Round = 0;

    // This round, by fighter ([0] unused).
    std::array<int, 3> HurtThisRound{};    // hurting punches taken and knockdowns suffered
    std::array<int, 3> LandedThisRound{};  // landed punches the commentary told, hurting ones too
    std::array<bool, 3> WornOutCalled{};   // called tiring or spent
    std::array<bool, 3> CornerSpoke{};     // corner talk in the break before this round
    // Lines written when the round's opening was done, and the corner talk after it: the round's
    // action has started once any other line follows.
    std::int64_t RoundStartLines = 0;
    int CornerLines = 0;

    // The whole bout.
    int KnockdownsInBout = 0;
    int HurtsInBout = 0;
    std::int64_t Lines = 0;
    std::int64_t ColourLines = 0;  // crowd and arena colour
    // The line count after the last punch line put together from pieces, so that two such lines
    // never run.
    std::int64_t ComposedPunchAt = -1;
    bool LastWasColour = false;
    // The swelling band told for each eye, by fighter: [fighter][0 right, 1 left].
    std::array<std::array<int, 2>, 3> SwellingTold{};
    // Injury bits told and injury bits recalled between rounds, by fighter.
    std::array<int, 3> InjuriesTold{};
    std::array<int, 3> InjuriesRecalled{};
    // The cuts as last told, by fighter: 0 nothing, 1 a cut opened or reopened, 2 still
    // bleeding at a bell, -1 closed by the cut man.
    std::array<int, 3> CutTold{};

    // The knockdown punch waits for its count, so that its wording can fit it.
    int PendingKnockdownBy = 0;  // the fighter who scored it; 0 for none
    int PendingKnockdownPunch = 1;

    void StartRound(int round) {
        Round = round;
        HurtThisRound = {};
        LandedThisRound = {};
        WornOutCalled = {};
        CornerSpoke = {};
        CornerLines = 0;
    }
    bool AnyHurtThisRound() const { return HurtThisRound[1] + HurtThisRound[2] > 0; }
    void NoteHurt(int who) {
        ++HurtThisRound.at(static_cast<std::size_t>(who));
        ++HurtsInBout;
    }
    // Nothing but the opening and corner talk has been said in this round yet.
    bool BeforeFirstAction() const { return Lines == RoundStartLines + CornerLines; }
    // Crowd and arena colour is kept to about one line in 33 and never two running.
    bool ColourWelcome() const { return !LastWasColour && (ColourLines + 1) * 33 <= Lines; }
};

}  // namespace korvell
