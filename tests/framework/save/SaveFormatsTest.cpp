// Every saved kind reads back unchanged in both formats, through the store's files and backup.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/platform/Prefs.h"
#include "framework/core/AppSystem.h"
#include "framework/core/Orvo.h"
#include "framework/save/Base64.h"
#include "framework/save/SaveData.h"
#include "framework/save/SaveSystem.h"
#include "framework/support/ProbeSystem.h"

namespace {

using orvo::NameList;
using orvo::Orvo;
using orvo::SaveData;
using orvo::SaveFormat;
using orvo::SaveSystem;
using orvo::ScoreRecord;
using Probe1 = probe::Probe<1>;

// Every kind, with the values that break careless encoders.
SaveData EveryKind() {
    // The numbers sit at the edges of their types: both int limits, the smallest positive double,
    // the lowest finite one and negative zero. The empty list matters because it has no element to
    // tell its kind by, and the text mixes JSON escapes with a four-byte UTF-8 character.
    SaveData data;
    data.Set("Orvo.Game.GamesStarted", 0);
    data.Set("Orvo.Game.GamesWon", INT_MAX);
    data.Set("Orvo.Game.GamesFailed", INT_MIN);
    data.Set("Orvo.Game.IsNewUser", false);
    data.Set("Orvo.Sound.IsSoundEnabled", true);
    data.Set("Orvo.Game.History", NameList{"GameInitialState", "GameReadyState", "GamePlayingState"});
    data.Set("Orvo.Test.EmptyHistory", NameList{});
    data.Set("Orvo.Score.Scores", ScoreRecord{1234.5, 98765.25});
    data.Set("Orvo.Currency.Coin", 3.0);  // a whole number stays a number, not an int
    data.Set("Orvo.Currency.Gem", 0.1);
    data.Set("Orvo.Test.Tiny", 5e-324);
    data.Set("Orvo.Test.Huge", -1.7976931348623157e308);
    data.Set("Orvo.Test.NegativeZero", -0.0);
    data.Set("Orvo.Test.Text", std::string("quote \" backslash \\ newline \n tab \t emoji \xF0\x9F\x8F\xA0"));
    data.Set("Orvo.Test.Empty", std::string());
    data.Set("", std::string("an empty key inside the codec"));
    return data;
}

class SaveFormatsTest : public probe::SystemsTest, public testing::WithParamInterface<SaveFormat> {};

TEST_P(SaveFormatsTest, TheCodecReadsBackEveryKindUnchanged) {
    SaveData data = EveryKind();
    SaveData back = SaveData::Deserialize(data.Serialize(GetParam()), GetParam());
    EXPECT_EQ(back, data);
    // Negative zero equals zero when doubles are compared, so a lost sign needs its own check.
    EXPECT_TRUE(std::signbit(std::get<double>(*back.Find("Orvo.Test.NegativeZero"))));
    // The index tells which alternative of the variant is held: 3.0 read back as the int 3 would
    // have another index.
    EXPECT_EQ(back.Find("Orvo.Currency.Coin")->index(), data.Find("Orvo.Currency.Coin")->index());
}

TEST_P(SaveFormatsTest, TheOtherFormatCannotReadIt) {
    SaveFormat other = GetParam() == SaveFormat::JSON ? SaveFormat::Binary : SaveFormat::JSON;
    EXPECT_ANY_THROW(SaveData::Deserialize(EveryKind().Serialize(GetParam()), other));
}

TEST_P(SaveFormatsTest, SystemFieldsOfEveryKindSurviveARestart) {
    // The format is a setting of the app system and not part of the save, so each run has to set
    // it before the store is first used. A second run without it could meet a file in the other
    // format, which the test above shows to be unreadable.
    auto boot = [this] {
        engine::World::BuildScope build;
        engine::SceneObject::Create("App")->AddComponent<orvo::AppSystem>()->appSettings.saveFormat = GetParam();
    };
    boot();
    Probe1* probe = Orvo::GetSystem<Probe1>();
    probe->level = -42;
    probe->enabled = false;
    // Needs 17 significant digits, 1000000000000000.5, and is exact in a double, so an encoder
    // that rounds to fewer digits loses the half.
    probe->coins = 1e15 + 0.5;
    probe->ratio = 0.1f;
    probe->title = "Ünïcode \"title\"";
    probe->history = {"GameInitialState", "GameWonState"};
    probe->scores = {12.5, 40};
    auto* store = Orvo::GetSystem<SaveSystem>();
    // SaveAll has to come first: the probe's fields must be in the store's map before Write puts
    // the map in the file.
    store->SaveAll();
    store->Write();

    NewProcess();
    boot();
    Probe1* again = Orvo::GetSystem<Probe1>();
    // Shows that the file was found, so the values below were loaded and are not a fresh probe's.
    EXPECT_FALSE(Orvo::GetSystem<SaveSystem>()->IsFirstRun());
    EXPECT_EQ(again->level, -42);
    EXPECT_EQ(again->enabled, false);
    EXPECT_EQ(again->coins, 1e15 + 0.5);
    EXPECT_EQ(again->ratio, 0.1f);
    EXPECT_EQ(again->title, "Ünïcode \"title\"");
    EXPECT_EQ(again->history, (NameList{"GameInitialState", "GameWonState"}));
    EXPECT_EQ(again->scores, (ScoreRecord{12.5, 40}));
}

TEST_P(SaveFormatsTest, TheBackupHoldsTheBytesOfTheFile) {
    {
        engine::World::BuildScope build;
        engine::SceneObject::Create("App")->AddComponent<orvo::AppSystem>()->appSettings.saveFormat = GetParam();
    }
    auto* store = Orvo::GetSystem<SaveSystem>();
    store->Set("Orvo.Level.CurrentLevelNumber", 9);
    store->Write();
    // The backup is kept as Base64 text because a preference string is no place for raw binary
    // bytes. Decoded, it has to match the file byte for byte in both formats.
    EXPECT_EQ(orvo::Base64Decode(engine::Prefs::GetString(SaveSystem::SavePrefsBackupKey())), ReadSaveFile());
    EXPECT_EQ(SaveData::Deserialize(ReadSaveFile(), GetParam()), store->Data());
}

// The last argument names each test after its format instead of a number. GoogleTest accepts only
// letters, digits and underscores in such names.
INSTANTIATE_TEST_SUITE_P(Formats, SaveFormatsTest, testing::Values(SaveFormat::JSON, SaveFormat::Binary),
                         [](const auto& test) { return std::string(orvo::ToString(test.param)); });

TEST(SaveDataCodec, RefusesValuesOutsideTheKinds) {
    auto json = [](const char* text) {
        std::string s(text);
        return std::vector<uint8_t>(s.begin(), s.end());
    };
    // Each text is well-formed JSON, so the refusal has to come from the check of kinds and not
    // from the parser. The large number is 2 to the 32nd, which would turn into 0 if cut to 32
    // bits.
    const char* bad[] = {
        R"({"a": null})",               // no kind
        R"({"a": [1, 2]})",             // a list of something other than names
        R"({"a": {"FinalScore": 1}})",  // half a score record
        R"({"a": {"x": 1, "y": 2}})",   // another record
        R"({"a": 4294967296})",         // outside the int range
        R"([1, 2, 3])",                 // not a map
    };
    for (const char* text : bad) EXPECT_ANY_THROW(SaveData::Deserialize(json(text), SaveFormat::JSON)) << text;
    SaveData nan;
    // Set takes the NaN without complaint and only Serialize refuses it, as JSON has no way to
    // write one.
    nan.Set("a", std::nan(""));
    EXPECT_THROW(nan.Serialize(SaveFormat::JSON), std::invalid_argument);
}

}  // namespace
