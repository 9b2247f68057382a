#include "modules/qvr/QvrContentData.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/JsonInteger.hpp"

namespace qvr {

void to_json(nlohmann::json& j, const QvrContentCategory& c) { j = {{"category", c.category}, {"count", c.count}}; }
void from_json(const nlohmann::json& j, QvrContentCategory& c) {
    j.at("category").get_to(c.category);
    c.count = engine::ValueOrThrow(engine::JsonMemberInteger<int>(j, "count"));
}
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(QvrContentResource, name, path)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(QvrContentData, package_name, compress, categories, resources)

base::Result<QvrContentData> QvrContentData::FromJson(std::string_view json) {
    try {
        return nlohmann::json::parse(json).get<QvrContentData>();
    } catch (const std::exception& e) {
        return base::Fail(std::string("qvr_content is not a valid listing: ") + e.what());
    }
}

std::string QvrContentData::ToJson() const { return nlohmann::json(*this).dump(); }

}  // namespace qvr
