/*
 * Builds a bout's context around caller-owned fighters, bout, random source and display, and
 * creates or drops its commentary on request.
 */
#include "engine/bout_context.h"

#include "commentary/commentary.h"
#include "engine/display.h"
#include "outside/random_source.h"
#include "outside/string_table.h"

namespace korvell {

BoutContext::BoutContext(FighterPair& fighters, CBout& bout, RandomSource& random, Display& display,
                         EngineOptions options, std::string programFolder)
    : fighters_(&fighters),
      bout_(&bout),
      random_(&random),
      seeded_(dynamic_cast<SeededRandom*>(&random)),
      display_(&display),
      options_(options),
      programFolder_(std::move(programFolder)) {}

BoutContext::~BoutContext() = default;

CCommentary& BoutContext::Commentary() {
    // Started on first use, so callers need not start it first.
    if (!commentary_) StartCommentary();
    return *commentary_;
}

void BoutContext::StartCommentary() {
    commentary_ = std::make_unique<CCommentary>(*this);
    commentary_->Initialize(*fighters_, *bout_);
}

void BoutContext::ReleaseCommentary() {
    commentary_.reset();
}

void BoutContext::UseStringTable(const StringTable& table) {
    Texts = TextSource(table);
}

bool BoutContext::Displayed() const {
    return !bout_->NoDisplay;
}

}  // namespace korvell
