#include "screens/prefight/prefight_flow.h"

#include "commentary/commentary.h"
#include "engine/display.h"
#include "outside/environment.h"
#include "outside/string_table.h"
#include "screens/prefight/prefight_screens.h"

namespace korvell::ui {

PrefightContext StandardPrefightContext(Database& db, const Environment& env, FBlackBG& stage,
                                        int fightMode) {
    PrefightContext context{db, env, stage, StandardPickers(db, env), fightMode, {}, {}};
    try {
        auto table = std::make_shared<StringTable>(StringTable::LoadFolder(env.CommentaryFolder()));
        context.texts = [table](Long id) { return table->Text(id); };
    } catch (const std::exception&) {
        // The start-up check has already named a missing commentary file; without texts the
        // screens simply say nothing.
    }
    context.random = std::make_shared<SeededRandom>(SeededRandom::FreshSeed());
    return context;
}

ScreenCommentary::ScreenCommentary(PrefightContext& context, FighterPair& fighters, CBout& bout)
    : display_(std::make_unique<NullDisplay>()),
      bout_(fighters, bout, *context.random, *display_, EngineOptions{}, context.env.AppPath()) {
    bout_.Texts = context.texts;
    bout_.StartCommentary();
}

ScreenCommentary::~ScreenCommentary() = default;

bool RunPrefightChain(const PrefightSteps& steps) {
    while (steps.fighters()) {
        if (!steps.analysis()) continue;
        // Backing out of the conditioning goes to the fighters as well: that is where the
        // settings it reports on are made.
        if (steps.conditioning()) return true;
    }
    return false;
}

bool RunPrefightScreens(PrefightContext& context, FighterPair& fighters, CBout& bout) {
    // The screens live for one run of the chain, so the next bout starts from fresh ones.
    FPrefightFighters fightersScreen(context);
    FPrefightAnalysis analysis(context);
    FPrefightConditioning conditioning(context);
    return RunPrefightChain({
        [&] { return fightersScreen.GetFighters(fighters, bout); },
        [&] { return analysis.GetAnalysis(fighters, bout); },
        [&] { return conditioning.GetConditioning(fighters, bout); },
    });
}

bool RunPrefightScreens(ProgramServices& services, FighterPair& fighters, CBout& bout) {
    // The bout's kind names the competition it belongs to, which the screens are dressed for.
    PrefightContext context =
        StandardPrefightContext(services.db, services.env, services.stage, bout.BoutKind);
    return RunPrefightScreens(context, fighters, bout);
}

}  // namespace korvell::ui
