/*
 * Tests QgasService by calling its handlers directly, with no server or socket. Each test gets its
 * own content folder, fills it through Write, and builds a service from it or only loads its
 * manifest. Requests and answers pass through QGASFacade, so the checks are made on decoded
 * records rather than raw bytes.
 */
#include "tools/devserver/QgasService.hpp"

#include <gtest/gtest.h>
#include <zlib.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "modules/qgas/QGASFacade.hpp"

namespace {

namespace fs = std::filesystem;
using devserver::QgasService;

class QgasServiceTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        root = fs::temp_directory_path() / ("qgas-service-" + std::to_string(::getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "qgas");
    }
    void TearDown() override { fs::remove_all(root); }

    // Replaces a file that is already there, which lets one test write the manifest again and
    // again.
    void Write(const fs::path& relative, const std::string& text) {
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative, std::ios::binary) << text;
    }

    // The map goes from a resource id to the etag the client already holds, empty when it holds
    // none.
    static devserver::LoggedRequest Post(const std::map<std::string, std::string>& asked) {
        qgas::ResourcesRequest body;
        body.Resources = asked;
        std::vector<std::uint8_t> bytes;
        std::optional<base::Error> error;
        EXPECT_TRUE(qgas::QGASFacade().TrySerialize(body, bytes, error));
        devserver::LoggedRequest request;
        request.method = "POST";
        request.body.assign(bytes.begin(), bytes.end());
        return request;
    }

    // A failed decode and an absent list both give an empty vector; only the expectation above the
    // return tells them apart.
    static std::vector<qgas::ResourceResponseModel> Listed(const devserver::ServiceAnswer& answer) {
        EXPECT_EQ(answer.status, 200);
        std::optional<qgas::ResourcesResponseModelV2> decoded;
        std::optional<base::Error> error;
        const std::vector<std::uint8_t> bytes(answer.body.begin(), answer.body.end());
        EXPECT_TRUE(qgas::QGASFacade().TryDeserialize(bytes, decoded, error));
        return decoded ? decoded->Value.value_or(std::vector<qgas::ResourceResponseModel>{})
                       : std::vector<qgas::ResourceResponseModel>{};
    }

    fs::path root;
};

TEST_F(QgasServiceTest, BrokenManifestsAreErrorsAndAMissingOneIsEmpty) {
    auto none = QgasService::LoadManifest(root / "elsewhere");
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
    // The cases run from text that is not JSON, through wrong shapes and a missing id, to paths
    // that leave the folder and expirations out of range: 4294967296 is 2^32, one more than 32
    // unsigned bits hold.
    const char* broken[] = {
        "",
        "{",
        R"([])",
        R"({"resources":{}})",
        R"({"resources":[{"file":"a"}]})",
        R"({"resources":[{"id":"a","file":"../outside"}]})",
        R"({"resources":[{"id":"a","file":"/etc/passwd"}]})",
        R"({"resources":[{"id":"a","file":"a","expiration":-1}]})",
        R"({"resources":[{"id":"a","file":"a","expiration":4294967296}]})",
    };
    for (const char* text : broken) {
        Write(QgasService::kManifest, text);
        auto loaded = QgasService::LoadManifest(root);
        EXPECT_FALSE(loaded) << text;
        if (!loaded) { EXPECT_FALSE(loaded.error().message.empty()); }
    }
}

TEST_F(QgasServiceTest, ContentListsOnlyChangedKnownIdsWithTheCrcOfTheirFile) {
    // Files lie under cdn/ while the manifest names them relative to it, so "qgas/a.bytes" is this
    // file. No file is written for "gone".
    Write("cdn/qgas/a.bytes", "alpha");
    Write("cdn/qgas/b.bytes", "beta");
    Write(QgasService::kManifest,
          R"({"resources":[{"id":"a","file":"qgas/a.bytes","etag":"ea","expiration":60},)"
          R"({"id":"b","file":"qgas/b.bytes","etag":"eb"},{"id":"gone","file":"qgas/none.bytes","etag":"eg"}]})");
    auto service = QgasService::FromContent(root);
    ASSERT_TRUE(service) << service.error().message;

    // The empty etag for a differs from "ea", so a is listed; b sends the manifest's own "eb" and
    // is left out.
    const auto listed = Listed((*service)->Content(Post({{"a", ""}, {"b", "eb"}, {"gone", ""}, {"unknown", ""}})));
    ASSERT_EQ(listed.size(), 1u) << "b is current, a missing file and an unknown id are left out";
    EXPECT_EQ(listed[0].ResourceId, "a");
    EXPECT_EQ(listed[0].Etag, "ea");
    EXPECT_EQ(listed[0].Url, "qgas/a.bytes");
    EXPECT_EQ(listed[0].ExpirationTime, 60);
    const std::string alpha = "alpha";
    // The inner crc32 call gives zlib's starting value; the cast is there because uLong can be
    // wider than 32 bits.
    const auto crc = static_cast<std::uint32_t>(
        crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(alpha.data()), static_cast<uInt>(alpha.size())));
    EXPECT_EQ(listed[0].Crc, crc);

    (*service)->SetMisbehaviour({.leftOut = {"b"}, .wrongCrc = {"a"}});
    // Here b is asked for with an empty etag, so only leftOut can explain its absence.
    const auto bent = Listed((*service)->Content(Post({{"a", ""}, {"b", ""}})));
    ASSERT_EQ(bent.size(), 1u);
    EXPECT_NE(bent[0].Crc, crc);

    (*service)->SetMisbehaviour({.emptyBody = true});
    EXPECT_TRUE((*service)->Content(Post({{"a", ""}})).body.empty());
    (*service)->SetMisbehaviour({});
    // The knobs were reset just above, so both 400 answers come from ordinary handling of an
    // undecodable body and an empty one.
    devserver::LoggedRequest garbage;
    garbage.method = "POST";
    garbage.body = "not a container";
    EXPECT_EQ((*service)->Content(garbage).status, 400);
    garbage.body.clear();
    EXPECT_EQ((*service)->Content(garbage).status, 400);
}

TEST_F(QgasServiceTest, TheCoordinatorNamesTheServersOwnCdnUnlessToldNotTo) {
    // The folder holds no manifest, and the service is still built.
    auto service = QgasService::FromContent(root);
    ASSERT_TRUE(service);
    devserver::LoggedRequest get;
    get.method = "GET";
    // The expected CDN address repeats this host and port.
    get.headers.emplace("Host", "127.0.0.1:4321");
    const auto decode = [](const devserver::ServiceAnswer& answer) {
        std::optional<qgas::CoordResponseModelV2> coord;
        std::optional<base::Error> error;
        const std::vector<std::uint8_t> bytes(answer.body.begin(), answer.body.end());
        EXPECT_TRUE(qgas::QGASFacade().TryDeserialize(bytes, coord, error));
        return coord ? coord->Content.Cdns.value_or(std::vector<std::string>{}) : std::vector<std::string>{};
    };
    EXPECT_EQ(decode((*service)->Coord(get)), std::vector<std::string>{"http://127.0.0.1:4321/cdn"});
    (*service)->SetMisbehaviour({.emptyCdns = true});
    EXPECT_TRUE(decode((*service)->Coord(get)).empty());
}

}  // namespace
