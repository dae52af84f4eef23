// Roster records: any JSON object is read into a record or refused with a FieldError; a record
// that is read writes back to JSON that reads to the same record.
#include <cstdint>
#include <nlohmann/json.hpp>

#include "outside/record_json.h"
#include "tests/fuzz/fuzz_support.h"

using namespace korvell;

namespace {

template <class R>
void RoundTrip(const nlohmann::json& object) {
    R record{};
    try {
        RecordFromJson(object, record);
    } catch (const FieldError&) {
        return;
    }
    const nlohmann::json written = RecordToJson(record);
    R again{};
    RecordFromJson(written, again);
    fuzz::Require(RecordToJson(again) == written, "a read record writes back the same");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto json = nlohmann::json::parse(data + 1, data + size, nullptr, false);
    if (json.is_discarded()) return 0;
    switch (data[0] % 4) {
        case 0:
            RoundTrip<CFighter>(json);
            break;
        case 1:
            RoundTrip<CCornerman>(json);
            break;
        case 2:
            RoundTrip<CLocation>(json);
            break;
        default: {
            CBout bout;
            try {
                BoutFromJson(json, bout);
            } catch (const FieldError&) {
            }
        }
    }
    return 0;
}
