// Dates and formats: the two date readers agree, a date read writes back as it was read, and
// every number and date pattern formats any value without harm.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>

#include "outside/date.h"
#include "outside/formats.h"
#include "outside/record_fields.h"
#include "tests/fuzz/fuzz_support.h"

using namespace korvell;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const double number = input.ConsumeFloatingPoint<double>();
    const Date date{input.ConsumeIntegral<int>(), input.ConsumeIntegral<int>(),
                    input.ConsumeIntegral<int>()};
    const std::string pattern = input.ConsumeRandomLengthString(24);
    const std::string text = input.ConsumeRemainingBytesAsString();

    Date read{};
    const bool ok = ParseDateText(text, read);
    const auto iso = Date::FromIso(text);
    fuzz::Require(ok == (text.empty() || iso.has_value()), "the date readers agree");
    if (ok && !text.empty()) fuzz::Require(DateText(read) == text, "a date writes back as read");

    FormatNumber(number, pattern);
    FormatDate(date, pattern);
    ClockText(number);
    return 0;
}
