#pragma once
// Loads a numbered series of templates ("01", "02", ...) into an array, template n at index n,
// with a fixed number of loads in flight, collected oldest first. The first number that does not
// load ends the series, even when higher numbers exist.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/collections/Array.h"
#include "core/jobs/JobQueue.h"
#include "core/resources/AsyncABLoader.h"

namespace engine {
class TemplateAsset;
}  // namespace engine

namespace Brivo {

class LoadIndexedTemplates : public Varnel::JobQueue::JobBase {
public:
    using Template = std::shared_ptr<engine::TemplateAsset>;
    using TemplateArray = Varnel::Collections::Array<Template>;

    // `folder` ends in "/".
    LoadIndexedTemplates(std::int32_t countMaxQueue, std::string folder, std::shared_ptr<TemplateArray> targetArray);

    UPDATE_STATUS Update(Varnel::JobQueue& jobQueue) override;
    std::string ToString() const override { return "JobQueueJobs.LoadIndexedTemplates"; }

    // The key of series number n (0-based): folder + n + 1 with at least two digits.
    std::string KeyOf(std::int32_t n) const;

    std::string folder;
    std::vector<std::shared_ptr<Varnel::AsyncABLoader>> ListOngoingLoads;
    std::vector<std::int32_t> ListOngoingLoadIndexes;
    std::shared_ptr<TemplateArray> targetArray;

private:
    std::size_t countMaxQueue_ = 1;
};

}  // namespace Brivo
