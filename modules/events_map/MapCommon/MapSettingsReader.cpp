/*
 * Turns map settings JSON into typed settings structs, or into an error message that says which
 * field is wrong. The public functions at the end wrap the root object in a Reader, and the Read
 * functions descend from there, making a new Reader with a longer path for each nested object. A
 * field that is absent or null leaves the struct's default in place, and a key nobody asks for is
 * ignored. A bad value throws BadField, which stops the whole read, so a caller gets complete
 * settings or none. ReadBuilder checks the rules that span several fields once everything has been
 * read.
 */
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/JsonInteger.hpp"
#include "modules/events_map/MapCommon/MapBuilderPooled.hpp"

namespace events_map {

namespace {

using Json = nlohmann::json;

// Lists longer than this are no real map's: refused before anything is built from them.
constexpr std::size_t kMaxListLength = 4096;

// A number a float holds: finite and within its range.
bool FloatNumber(const Json& v) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    // The range is checked on the double, before narrowing, because converting a double beyond
    // float's range is undefined. 1e39 is refused, while the largest float itself passes.
    return std::isfinite(d) && std::abs(d) <= static_cast<double>(std::numeric_limits<float>::max());
}

// Carries the finished message up through the nested Read functions. The public functions catch it
// and return it as a failed Result, so it doesn't reach their callers.
struct BadField : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads one object's fields; every failure names the field's path.
class Reader {
public:
    // The object check comes first because Find assumes an object. An empty path marks the root,
    // which messages call "settings".
    Reader(const Json& json, std::string path, const MapSpriteResolver* sprites)
        : json_(json), path_(std::move(path)), sprites_(sprites) {
        if (!json_.is_object()) Fail("", "an object");
    }

    // Null counts as absent, so writing null for a field keeps its default, just as leaving it out
    // does. The pointer returned points into the JSON and is valid only as long as that is.
    const Json* Find(const char* key) const {
        const auto it = json_.find(key);
        return it == json_.end() || it->is_null() ? nullptr : &*it;
    }
    // Being noreturn, it lets the readers use a value straight after their check, with no else
    // branch.
    [[noreturn]] void Fail(const char* key, const char* what) const { throw BadField(Path(key) + " is not " + what); }
    // Joins names with dots: key "Height" under path "StageBridgeSettings" gives
    // "StageBridgeSettings.Height". An empty key stands for the object itself.
    std::string Path(const char* key) const {
        if (*key == 0) return path_.empty() ? "settings" : path_;
        return path_.empty() ? key : path_ + "." + key;
    }
    // The child keeps the resolver, so sprites can be read at any depth reached through Child.
    Reader Child(const char* key, const Json& value) const { return Reader(value, Path(key), sprites_); }

    // Like the other typed readers here, it writes to out only when the field is present and
    // valid, so the value out already holds serves as the default. Integers are accepted too.
    void Float(const char* key, float& out) const {
        if (const Json* v = Find(key)) {
            if (!FloatNumber(*v)) Fail(key, "a number");
            out = v->get<float>();
        }
    }
    void Int(const char* key, std::int32_t& out) const {
        if (const Json* v = Find(key)) {
            if (!v->is_number_integer()) Fail(key, "an integer");
            // Read as a signed 64-bit number, a huge unsigned one would wrap into range.
            const auto value = engine::JsonInteger<std::int32_t>(*v, key);
            if (!value) Fail(key, "a 32-bit integer");
            out = *value;
        }
    }
    void Bool(const char* key, bool& out) const {
        if (const Json* v = Find(key)) {
            if (!v->is_boolean()) Fail(key, "true or false");
            out = v->get<bool>();
        }
    }
    void Text(const char* key, std::string& out) const {
        if (const Json* v = Find(key)) {
            if (!v->is_string()) Fail(key, "a string");
            out = v->get<std::string>();
        }
    }
    // Both elements must be numbers in float range. A null inside the pair is an error, not a
    // default.
    void Vector(const char* key, engine::Vector2& out) const {
        if (const Json* v = Find(key)) {
            if (!v->is_array() || v->size() != 2 || !FloatNumber((*v)[0]) || !FloatNumber((*v)[1]))
                Fail(key, "a pair of numbers");
            out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
        }
    }
    // "#RRGGBB" or "#RRGGBBAA".
    void Colour(const char* key, engine::Color& out) const {
        const Json* v = Find(key);
        if (!v) return;
        if (!v->is_string()) Fail(key, "a colour");
        const std::string& text = v->get_ref<const std::string&>();
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') Fail(key, "a colour");
        // Alpha starts at 255, so the six-digit form comes out opaque.
        std::array<std::uint8_t, 4> bytes{0, 0, 0, 255};
        // i points just before each pair of digits and i / 2 is the byte it fills. "#FF8000" has 7
        // characters, so i takes 0, 2 and 4 and gives 255, 128, 0 with alpha 255. With 9
        // characters i also reaches 6 and fills the alpha.
        for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
            int value = 0;
            for (const char c : {text[i + 1], text[i + 2]}) {
                const int digit = c >= '0' && c <= '9'   ? c - '0'
                                  : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                  : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                         : -1;
                if (digit < 0) Fail(key, "a colour");
                value = value * 16 + digit;
            }
            bytes[i / 2] = static_cast<std::uint8_t>(value);
        }
        out = engine::Color::Rgba(bytes[0], bytes[1], bytes[2], bytes[3]);
    }
    // A sprite by name; an unknown name is a failure, so a content mistake shows.
    void Sprite(const char* key, MapSprite& out) const {
        const Json* v = Find(key);
        if (!v) return;
        if (!v->is_string()) Fail(key, "a sprite name");
        const std::string& name = v->get_ref<const std::string&>();
        // An empty name means no choice was made: out keeps what it had and the resolver isn't
        // asked.
        if (name.empty()) return;
        // With no resolver, every non-empty name ends as an unknown sprite, so a reader built with
        // a null resolver must not be used for objects that hold sprites.
        out = sprites_ && *sprites_ ? (*sprites_)(name) : nullptr;
        if (!out) throw BadField(Path(key) + " names an unknown sprite: " + name);
    }
    void Sprites(const char* key, std::vector<MapSprite>& out) const {
        const Json* v = List(key);
        if (!v) return;
        // A list that is present replaces the default entries instead of adding to them, and an
        // empty list leaves none.
        out.clear();
        for (std::size_t i = 0; i < v->size(); ++i) {
            // Each entry is wrapped in a one-field object so that Sprite can do the checking. Its
            // errors then read like "BackgroundObjectsLeft[2].Sprite names an unknown sprite".
            const Json item = Json{{"Sprite", (*v)[i]}};
            MapSprite sprite;
            Reader(item, Path(key) + "[" + std::to_string(i) + "]", sprites_).Sprite("Sprite", sprite);
            // Sprite accepts a null or empty name silently, but a list may not have gaps, so such
            // an entry fails the whole list here.
            if (!sprite) Fail(key, "a list of sprite names");
            out.push_back(std::move(sprite));
        }
    }
    // Null is returned only for an absent list; an empty one gives a valid pointer. A list of
    // exactly kMaxListLength entries still passes.
    const Json* List(const char* key) const {
        const Json* v = Find(key);
        if (!v) return nullptr;
        if (!v->is_array()) Fail(key, "a list");
        if (v->size() > kMaxListLength) Fail(key, "a list of a usable length");
        return v;
    }
    // Takes either the enumerator's number, from 0 to N - 1, or its exact, case-sensitive name.
    // The index in names is cast straight to E, so names must follow the order of the enumerators,
    // starting at zero.
    template <class E, std::size_t N>
    void Enum(const char* key, E& out, const std::array<std::string_view, N>& names) const {
        const Json* v = Find(key);
        if (!v) return;
        if (v->is_number_integer()) {
            // An unsigned number too big for 64 signed bits turns negative here, so the range
            // check below refuses it as well: 18446744073709551615 reads as -1.
            const auto value = v->get<std::int64_t>();
            if (value < 0 || value >= static_cast<std::int64_t>(N)) Fail(key, "a known value");
            out = static_cast<E>(value);
            return;
        }
        if (v->is_string())
            for (std::size_t i = 0; i < N; ++i)
                if (names[i] == v->get_ref<const std::string&>()) {
                    out = static_cast<E>(i);
                    return;
                }
        Fail(key, "a known value");
    }

private:
    // Held by reference, so the JSON must outlive the reader. The resolver pointer below has the
    // same requirement.
    const Json& json_;
    std::string path_;
    const MapSpriteResolver* sprites_;
};

// Position is meaning here: "InQuad" at index 4 is read as the Ease whose value is 4.
constexpr std::array<std::string_view, 31> kEases{
    "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",     "OutQuad",   "InOutQuad",  "InCubic",
    "OutCubic",  "InOutCubic", "InQuart",    "OutQuart",     "InOutQuart", "InQuint",   "OutQuint",   "InOutQuint",
    "InExpo",    "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc", "InBack",     "OutBack",
    "InOutBack", "InElastic",  "OutElastic", "InOutElastic", "InBounce",   "OutBounce", "InOutBounce"};
// Breaks the build when an ease is added at the end of the enum without a name in the table. It
// compares only the count, so the order has to be kept by hand.
static_assert(static_cast<std::size_t>(engine::Ease::InOutBounce) + 1 == kEases.size());

// Fills the look of one level state; ReadLevelSettings runs it for the locked, current and done
// states. The Has flags are read on their own and aren't derived from whether a sprite was given.
void ReadLook(const Reader& r, MapLevelPooledStateConfiguratorSettings& s) {
    r.Sprite("ContentSprite", s.ContentSprite);
    r.Vector("ContentSize", s.ContentSize);
    r.Colour("ContentColor", s.ContentColor);
    r.Bool("ContentIsFitInParent", s.ContentIsFitInParent);
    r.Bool("HasInner", s.HasInner);
    r.Sprite("InnerSprite", s.InnerSprite);
    r.Vector("InnerSize", s.InnerSize);
    r.Colour("InnerColor", s.InnerColor);
    r.Bool("HasInnerSub", s.HasInnerSub);
    r.Sprite("InnerSubSprite", s.InnerSubSprite);
    r.Vector("InnerSubSize", s.InnerSubSize);
    r.Colour("InnerSubColor", s.InnerSubColor);
    r.Bool("HasText", s.HasText);
}

void ReadLevelSettings(const Reader& r, MapLevelPooledSettingsCommon& s) {
    // The pointers lead into s, so ReadLook writes in place. A state missing from the JSON keeps
    // its whole default look.
    for (auto [key, look] :
         {std::pair{"StateLocked", &s.StateLocked}, {"StateCurrent", &s.StateCurrent}, {"StateDone", &s.StateDone}})
        if (const Json* v = r.Find(key)) ReadLook(r.Child(key, *v), *look);
    if (const Json* v = r.Find("BadgeSettings")) {
        const Reader b = r.Child("BadgeSettings", *v);
        auto& badge = s.BadgeSettings;
        b.Sprite("MedalsBadgeShadow", badge.MedalsBadgeShadow);
        b.Colour("MedalsBadgeShadowColor", badge.MedalsBadgeShadowColor);
        b.Float("UpDuration", badge.UpDuration);
        b.Float("UpPositionStart", badge.UpPositionStart);
        b.Float("UpPositionFinish", badge.UpPositionFinish);
        b.Enum("UpEase", badge.UpEase, kEases);
        b.Float("ScaleDuration", badge.ScaleDuration);
        b.Enum("ScaleEase", badge.ScaleEase, kEases);
    }
    r.Float("AnimationScaleValue", s.AnimationScaleValue);
    r.Float("AnimationScaleDuration", s.AnimationScaleDuration);
    r.Enum("AnimationScaleEase", s.AnimationScaleEase, kEases);
    r.Text("TextTemplate", s.TextTemplate);
}

void ReadBridgeSettings(const Reader& r, MapStageBridgePooledSettings& s) {
    r.Float("Height", s.Height);
    if (const Json* v = r.Find("CloudsSettings")) {
        const Reader c = r.Child("CloudsSettings", *v);
        auto& clouds = s.CloudsSettings;
        c.Colour("SolidColor", clouds.SolidColor);
        c.Colour("TransparentColor", clouds.TransparentColor);
        c.Float("LockedPos", clouds.LockedPos);
        c.Float("UnlockedPosPhone", clouds.UnlockedPosPhone);
        c.Float("PercentScreenTopPhone", clouds.PercentScreenTopPhone);
        c.Float("PercentScreenBottomPhone", clouds.PercentScreenBottomPhone);
        c.Float("UnlockedPosTablet", clouds.UnlockedPosTablet);
        c.Float("PercentScreenTopTablet", clouds.PercentScreenTopTablet);
        c.Float("PercentScreenBottomTablet", clouds.PercentScreenBottomTablet);
        c.Float("UnlockedPosTablet_Landscape", clouds.UnlockedPosTablet_Landscape);
        c.Float("PercentScreenTopTabletLandscape", clouds.PercentScreenTopTabletLandscape);
        c.Float("PercentScreenBottomTabletLandscape", clouds.PercentScreenBottomTabletLandscape);
    }
    if (const Json* v = r.Find("LockerSettings")) {
        const Reader l = r.Child("LockerSettings", *v);
        auto& locker = s.LockerSettings;
        l.Float("ArcStartPosY", locker.ArcStartPosY);
        l.Float("ArcFinishPosY", locker.ArcFinishPosY);
        l.Float("ArcDurationY", locker.ArcDurationY);
        l.Float("ArcStartPosX", locker.ArcStartPosX);
        l.Float("ArcFinishPosX", locker.ArcFinishPosX);
        l.Float("ArcDurationX", locker.ArcDurationX);
        l.Float("DurationAlpha", locker.DurationAlpha);
        l.Enum("EaseMove", locker.EaseMove, kEases);
        l.Enum("EaseAlpha", locker.EaseAlpha, kEases);
    }
}

// Slots and backgrounds are appended to those already in pair, so callers pass a pair that has not
// been read into before.
void ReadNode(const Reader& r, MapBuilderPooledNodePair& pair) {
    r.Text("NodeTemplate", pair.NodeTemplate);
    const Json* v = r.Find("NodeSettings");
    if (!v) return;
    const Reader n = r.Child("NodeSettings", *v);
    auto& node = pair.NodeSettings;
    n.Float("Height", node.Height);
    if (const Json* list = n.List("Levels")) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            // The index goes into the path, as in "StartNode.NodeSettings.Levels[2].Position".
            // Slots hold no sprites, hence the null resolver.
            const Reader slot((*list)[i], n.Path("Levels") + "[" + std::to_string(i) + "]", nullptr);
            MapLevelPooledSettings level;
            slot.Vector("Position", level.Position);
            slot.Enum("Positioning", level.Positioning, std::array<std::string_view, 3>{"Left", "Middle", "Right"});
            node.Levels.push_back(level);
        }
    }
    // Must come after Levels, because each index is checked against the slots read above: with
    // three slots, 0 to 2 pass and 3 fails.
    if (const Json* list = n.List("RemoveIndexesOrder")) {
        for (const auto& index : *list) {
            if (!index.is_number_integer() || index.get<std::int64_t>() < 0 ||
                index.get<std::int64_t>() >= static_cast<std::int64_t>(node.Levels.size()))
                n.Fail("RemoveIndexesOrder", "a list of slot indexes");
            node.RemoveIndexesOrder.push_back(index.get<std::int32_t>());
        }
    }
    if (const Json* list = n.List("Backgrounds")) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Reader slot((*list)[i], n.Path("Backgrounds") + "[" + std::to_string(i) + "]", nullptr);
            MapBackgroundObjectPooledSettings back;
            slot.Vector("Position", back.Position);
            slot.Float("Height", back.Height);
            // The order differs from that of the level slots: the number 1 means "Right" here but
            // "Middle" there.
            slot.Enum("Positioning", back.Positioning, std::array<std::string_view, 3>{"Left", "Right", "Bottom"});
            slot.Bool("UseDifferentOffsets", back.UseDifferentOffsets);
            slot.Int("PointsPhone", back.PointsPhone);
            slot.Int("PointsTablet", back.PointsTablet);
            slot.Int("PointsTabletLandscape", back.PointsTabletLandscape);
            node.Backgrounds.push_back(back);
        }
    }
}

// Starts from the default settings and overwrites what the JSON gives. Apart from the level slots
// and finish nodes checked at the end, every field is optional.
MapBuilderPooledSettingsAsset ReadBuilder(const Reader& r) {
    MapBuilderPooledSettingsAsset s;
    if (const Json* v = r.Find("EventVisualSettings")) {
        const Reader e = r.Child("EventVisualSettings", *v);
        auto& visual = s.EventVisualSettings;
        e.Enum("MapType", visual.MapType,
               std::array<std::string_view, 3>{"WithBackObjects", "WithBackImage", "WithBackApplications"});
        e.Colour("PathColor", visual.PathColor);
        e.Sprite("BackgroundBottomObject", visual.BackgroundBottomObject);
        e.Sprites("BackgroundObjectsLeft", visual.BackgroundObjectsLeft);
        e.Sprites("BackgroundObjectsRight", visual.BackgroundObjectsRight);
        e.Colour("GradientTop", visual.GradientTop);
        e.Colour("GradientBottom", visual.GradientBottom);
        e.Colour("BottomObjectTop", visual.BottomObjectTop);
        e.Colour("BottomObjectBottom", visual.BottomObjectBottom);
        e.Colour("SingleBackColor", visual.SingleBackColor);
        e.Sprite("SingleBack", visual.SingleBack);
        e.Float("SingleBackAspect", visual.SingleBackAspect);
        e.Text("SingleBackApplication", visual.SingleBackApplication);
    }
    r.Text("BeforeStartTemplate", s.BeforeStartTemplate);
    if (const Json* v = r.Find("BeforeStartSettings"))
        r.Child("BeforeStartSettings", *v).Float("Height", s.BeforeStartSettings.Height);
    r.Text("AfterFinishTemplate", s.AfterFinishTemplate);
    if (const Json* v = r.Find("AfterFinishSettings"))
        r.Child("AfterFinishSettings", *v).Float("Height", s.AfterFinishSettings.Height);
    if (const Json* v = r.Find("StartNode")) ReadNode(r.Child("StartNode", *v), s.StartNode);
    if (const Json* v = r.Find("MiddleNode")) ReadNode(r.Child("MiddleNode", *v), s.MiddleNode);
    if (const Json* list = r.List("FinishNodes")) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            // A new pair for each entry keeps one finish node's slots out of the next, since
            // ReadNode appends.
            MapBuilderPooledNodePair pair;
            // ReadNode asks for no sprites, so null will do. A sprite field added to nodes would
            // need the resolver passed on here.
            ReadNode(Reader((*list)[i], r.Path("FinishNodes") + "[" + std::to_string(i) + "]", nullptr), pair);
            s.FinishNodes.push_back(std::move(pair));
        }
    }
    r.Text("BackgroundTemplate", s.BackgroundTemplate);
    r.Text("StageBridgeTemplate", s.StageBridgeTemplate);
    if (const Json* v = r.Find("StageBridgeSettings"))
        ReadBridgeSettings(r.Child("StageBridgeSettings", *v), s.StageBridgeSettings);
    r.Text("LevelTemplate", s.LevelTemplate);
    if (const Json* v = r.Find("LevelSettings")) ReadLevelSettings(r.Child("LevelSettings", *v), s.LevelSettings);
    r.Sprites("MedalsBadgeIcons", s.MedalsBadgeIcons);
    r.Float("PathMinIndent", s.PathMinIndent);
    r.Float("PathMaxWidth", s.PathMaxWidth);

    // The layout needs slots in every node it may take, and one finish node at least.
    auto empty = [](const MapBuilderPooledNodePair& pair) { return pair.NodeSettings.Levels.empty(); };
    // Checked on the finished settings, so it makes no difference whether a node was left out, had
    // no NodeSettings or had an empty Levels list.
    if (empty(s.StartNode)) throw BadField(r.Path("StartNode") + " has no level slots");
    if (empty(s.MiddleNode)) throw BadField(r.Path("MiddleNode") + " has no level slots");
    if (s.FinishNodes.empty()) throw BadField(r.Path("FinishNodes") + " is empty");
    for (const auto& node : s.FinishNodes)
        if (empty(node)) throw BadField(r.Path("FinishNodes") + " has a node without level slots");
    return s;
}

}  // namespace

base::Result<MapBuilderPooledSettingsAsset> MapSettingsReader::ReadBuilderSettings(const nlohmann::json& json,
                                                                                   const MapSpriteResolver& sprites) {
    // BadField messages already name the field and go out unchanged; errors raised by the JSON
    // library get a prefix instead. Other exceptions, such as one thrown by the resolver, pass
    // through to the caller.
    try {
        return ReadBuilder(Reader(json, "", &sprites));
    } catch (const BadField& e) { return base::Fail(e.what()); } catch (const Json::exception& e) {
        return base::Fail(std::string("map settings: ") + e.what());
    }
}

base::Result<MapScrollContentPooledSettings> MapSettingsReader::ReadScrollSettings(const nlohmann::json& json,
                                                                                   const MapSpriteResolver& sprites) {
    try {
        const Reader r(json, "", &sprites);
        MapScrollContentPooledSettings settings;
        const Json* builder = r.Find("BuilderSettings");
        // The one key required at this level; null counts as missing too. BridgeVerticalOffset may
        // be left out.
        if (!builder) throw BadField("BuilderSettings is missing");
        settings.BuilderSettings = ReadBuilder(r.Child("BuilderSettings", *builder));
        r.Float("BridgeVerticalOffset", settings.BridgeVerticalOffset);
        return settings;
    } catch (const BadField& e) { return base::Fail(e.what()); } catch (const Json::exception& e) {
        return base::Fail(std::string("map settings: ") + e.what());
    }
}

base::Result<MapScrollContentPooledSettings> MapSettingsReader::ReadScreenSettings(const nlohmann::json& json,
                                                                                   const MapSpriteResolver& sprites) {
    if (!json.is_object()) return base::Fail("MapSimpleEventScreenSettingsAsset is not an object");
    // This lookup doesn't go through Find, so a null ScrollSettings counts as found and is refused
    // by the reader as "ScrollSettings.settings is not an object".
    const auto it = json.find("ScrollSettings");
    if (it == json.end()) return base::Fail("ScrollSettings is missing");
    auto read = ReadScrollSettings(*it, sprites);
    // The inner read starts from an empty path, so the outer key is put in front here, giving for
    // example "ScrollSettings.BuilderSettings is missing".
    if (!read) return base::Fail("ScrollSettings." + read.error().message);
    return read;
}

}  // namespace events_map
