#include "level/loading/LoadIndexedTemplates.h"

#include <algorithm>

namespace Brivo {

LoadIndexedTemplates::LoadIndexedTemplates(std::int32_t countMaxQueue, std::string folder_, std::shared_ptr<TemplateArray> targetArray_)
    : folder(std::move(folder_)), targetArray(std::move(targetArray_)), countMaxQueue_(static_cast<std::size_t>(std::max(countMaxQueue, 1))) {
    ListOngoingLoads.reserve(countMaxQueue_);
    ListOngoingLoadIndexes.reserve(countMaxQueue_);
}

std::string LoadIndexedTemplates::KeyOf(std::int32_t n) const {
    const std::string number = std::to_string(n + 1);
    return folder + (number.size() < 2 ? "0" + number : number);
}

LoadIndexedTemplates::UPDATE_STATUS LoadIndexedTemplates::Update(Varnel::JobQueue&) { return UPDATE_STATUS::Done; }

}  // namespace Brivo
