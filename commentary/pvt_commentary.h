#pragma once
// The three private commentary classes behind CCommentary: action (punches, clinches, ring
// movement, filler, motivation), round flow (rounds, cuts, fouls, pre-fight and training
// texts), and the dramatic moments (knockdowns, counts, injuries, results). Each lives as long
// as its bout's CCommentary. What they already do is the part of each event that runs the round
// clock; their wording is drawn from the commentary string table.

#include "outside/basic_types.h"

namespace korvell {

class BoutContext;
class CCommentary;

class CPvtCommentary1 {
  public:
    CPvtCommentary1(BoutContext& context, CCommentary& owner) : context_(context), owner_(owner) {}
    // A clinch; one roll in five lets it run 6 seconds longer.
    void Clinching(int iWhoClinched, Single& fAdditionalTime);
    // Filler between the control tests of an exchange; also runs the clock on.
    void Filler(bool ResetCount);
    Integer FillerCount() const { return fillerCount_; }

  private:
    void WriteFillerLine();

    BoutContext& context_;
    [[maybe_unused]] CCommentary& owner_;
    Integer fillerCount_ = 0;
};

class CPvtCommentary2 {
  public:
    CPvtCommentary2(BoutContext& context, CCommentary& owner) : context_(context), owner_(owner) {}

  private:
    [[maybe_unused]] BoutContext& context_;
    [[maybe_unused]] CCommentary& owner_;
};

class CPvtCommentary3 {
  public:
    CPvtCommentary3(BoutContext& context, CCommentary& owner) : context_(context), owner_(owner) {}
    void KDPunch(int iWhoHit, int iPunchType, bool IsAutomaticKO);
    // The referee's count: 0.1 second a count, stopped early when the round runs out.
    Integer KDCount(int iWhoHit, int iTimeDown);

  private:
    BoutContext& context_;
    CCommentary& owner_;
    int lastCountIntroduction_ = 0;
};

}  // namespace korvell
