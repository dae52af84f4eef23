// Values read back from the store into a bout: any numbers written into a fighter's row (past
// the schema's own checks, as a hand edit or an old program might) are refused naming the
// record and field when out of range, and otherwise fight a whole bout without harm.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <memory>

#include "engine/bout_runner.h"
#include "outside/collections.h"
#include "outside/database.h"
#include "outside/random_source.h"
#include "outside/record_fields.h"
#include "tests/fuzz/fuzz_support.h"

using namespace korvell;

namespace {

// A single database opened on first use and shared by every input for the rest of the process.
// Each input must therefore leave it as it found it, which the savepoint rollbacks below take care
// of.
Database& Store() {
    static const std::unique_ptr<Database> db = [] {
        auto store = std::make_unique<Database>(fuzz::Scratch() + "Korvell.db",
                                                fuzz::SourceDir() + "/data/roster");
        // With check constraints ignored, the UPDATE below can write values the schema would
        // refuse. That lets out-of-range numbers reach the reading code, which must then refuse
        // them itself.
        store->Execute("PRAGMA ignore_check_constraints = ON");
        return store;
    }();
    return *db;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    Database& db = Store();
    NFighters fighters(db);
    const auto all = fighters.Fighters(0, -1);
    // Both fighters are picked by drawn index from the whole roster. Drawing the same fighter
    // twice ends the input without a bout.
    const CFighter one = all[input.ConsumeIntegralInRange<std::size_t>(0, all.size() - 1)];
    const CFighter two = all[input.ConsumeIntegralInRange<std::size_t>(0, all.size() - 1)];
    if (one.FighterId == two.FighterId) return 0;

    // Overwrite a few numeric fields of the first fighter with drawn values.
    std::string sets;
    const auto& fields = RecordTraits<CFighter>::Fields();
    const int count = input.ConsumeIntegralInRange(1, 6);
    for (int i = 0; i < count; ++i) {
        // Drawing from 1 passes over the record's first field. String members are skipped, so only
        // numeric columns get values, and a field drawn twice simply appears twice in the SET
        // list.
        const auto& field = fields[input.ConsumeIntegralInRange<std::size_t>(1, fields.size() - 1)];
        if (std::holds_alternative<std::string CFighter::*>(field.Where)) continue;
        const bool real = input.ConsumeBool();
        // The value goes in as decimal text; std::to_string prints a double with six decimals (2.5
        // becomes "2.500000") and an integer plainly.
        const std::string value = real ? std::to_string(input.ConsumeFloatingPoint<double>())
                                       : std::to_string(input.ConsumeIntegral<std::int64_t>());
        sets += std::string(sets.empty() ? "" : ", ") + field.Name + " = " + value;
    }
    // If every drawn field was a string one, no SET clause was built and there is nothing to test.
    if (sets.empty()) return 0;
    // The savepoint brackets the edit, so that ROLLBACK TO followed by RELEASE restores the row
    // however the input ends.
    db.Execute("SAVEPOINT fuzz");
    try {
        db.Execute("UPDATE fighters SET " + sets +
                   " WHERE FighterId = " + std::to_string(one.FighterId));
    } catch (const StoreError&) {
        // An UPDATE the store itself refuses is undone, and the input goes no further.
        db.Execute("ROLLBACK TO fuzz");
        db.Execute("RELEASE fuzz");
        return 0;
    }
    std::optional<CFighter> stored;
    try {
        // Reading the edited row either yields a fighter or throws. A refusal must name the record
        // at the very start of its message, for example "fighters record 12 ...", and it leaves
        // stored empty.
        stored = fighters.Find(one.FighterId);
    } catch (const StoreError& e) {
        const std::string what = e.what();
        fuzz::Require(what.find("fighters record " + std::to_string(one.FighterId)) == 0,
                      "a refused value names its record");
    }
    // The row is restored before the bout, so the bout fights with the copy held in stored, not
    // with the row in the store.
    db.Execute("ROLLBACK TO fuzz");
    db.Execute("RELEASE fuzz");
    if (!stored) return 0;

    BoutRunInputs inputs;
    inputs.Fighter1.Fighter = *stored;
    inputs.Fighter2.Fighter = two;
    inputs.Bout.ScheduledRounds = static_cast<Integer>(input.ConsumeIntegralInRange(1, 15));
    inputs.Bout.NoDisplay = true;
    inputs.Seed = input.ConsumeIntegral<std::uint64_t>();
    // Preparation draws from its own generator, seeded like the bout. Fighter 1 is prepared
    // against an unprepared copy of fighter 2, then fighter 2 against the already prepared fighter
    // 1, so the order of these calls affects the result.
    SeededRandom preparation(inputs.Seed);
    const CCombatant opponent = inputs.Fighter2;
    inputs.Fighter1.Prepare(opponent, inputs.Bout, true, preparation);
    inputs.Fighter2.Prepare(inputs.Fighter1, inputs.Bout, true, preparation);
    const BoutRunResult result = RunUndisplayedBout(inputs);
    // The bout must end in a round from 1 up to the drawn number of scheduled rounds, which is 1
    // to 15.
    fuzz::Require(result.CurrentRound >= 1 && result.CurrentRound <= inputs.Bout.ScheduledRounds,
                  "the bout ends within its rounds");
    return 0;
}
