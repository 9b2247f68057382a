/*
 * Holds the seed files of a fuzz target to the code that makes them and to the readers that
 * consume them. A seed is one selector byte followed by a serialized container, and the selector
 * decides which type the rest is read as. The first test reads each seed back, then compares it
 * byte for byte with the committed file of the same name. The second works on balance objects in
 * memory and touches no file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "modules/event_preparation/tests/fuzz/PreparationCorpusSeeds.hpp"
#include "modules/serializer/GeneratedCode.hpp"

namespace event_preparation {
namespace {

template <class T>
void ExpectReads(const std::vector<std::uint8_t>& seed) {
    // The selector byte is cut off below, so the seed must not be empty; the size check in the
    // loop sees to that.
    std::optional<T> value;
    std::optional<base::Error> error;
    EXPECT_TRUE(serializer::GeneratedContainerV2<T>::DeserializeContainerSafe(
        std::span<const std::uint8_t>(seed).subspan(1), value, error))
        << (error ? error->message : "");
}

// The seeds must stay valid, or the fuzzer starts from the reader's first failure again, and the
// committed files must be what the writer makes ("event_preparation_corpus_seeds <corpus>").
TEST(EventPreparationCorpusSeeds, AreValidAndCommitted) {
    const auto seeds = corpus::PreparationCorpusSeeds();
    std::vector<bool> selectors(7, false);
    for (const auto& [name, bytes] : seeds) {
        ASSERT_GT(bytes.size(), 1u) << name;
        // `at` throws for a selector above 6, which the `default` branch would otherwise read as a
        // specific config.
        selectors.at(bytes[0]) = true;
        switch (bytes[0]) {
            case 0: ExpectReads<EventsPersistantData>(bytes); break;
            case 1: ExpectReads<EventPersistantData>(bytes); break;
            case 2: ExpectReads<EventConfigData>(bytes); break;
            case 3: ExpectReads<EventPackagesPersistantData>(bytes); break;
            case 4: ExpectReads<EventBalance>(bytes); break;
            case 5: ExpectReads<SegmentBalance>(bytes); break;
            default: {
                std::optional<PreparationEventSpecificConfig> config;
                std::optional<base::Error> error;
                EXPECT_TRUE(DeserializePreparationEventSpecificConfig(std::span<const std::uint8_t>(bytes).subspan(1),
                                                                      config, error));
                ASSERT_TRUE(config.has_value());
                EXPECT_EQ(config->VipExtraTime, 3600u);
            }
        }
        // A missing file reads as zero bytes and so fails the comparison, as every seed has at
        // least two.
        std::ifstream in(std::filesystem::path(PREPARATION_CORPUS_DIR) / name, std::ios::binary);
        const std::vector<std::uint8_t> committed((std::istreambuf_iterator<char>(in)),
                                                  std::istreambuf_iterator<char>());
        EXPECT_EQ(committed, bytes) << name << " differs from the committed seed";
    }
    EXPECT_EQ(selectors, std::vector<bool>(7, true)) << "every container of the fuzz target has a seed";
}

// The balance seed is a real balance: it passes its checks and prepares reward groups.
TEST(EventPreparationCorpusSeeds, BalanceSeedPassesItsChecks) {
    auto balance = corpus::SeedBalance();
    std::optional<std::string> error;
    EXPECT_TRUE(balance.IsDataValid(nullptr, nullptr, error)) << error.value_or("");
    auto segment = corpus::SeedSegment();
    // Fills `RewardsInfo`, so it must run before the check.
    segment.Prepare();
    EXPECT_FALSE(segment.RewardsInfo.empty());
}

}  // namespace
}  // namespace event_preparation
