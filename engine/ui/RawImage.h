#pragma once
// A texture drawn as is (a render target, a photo), by key, with a texture-coordinate rect.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/Graphic.h"

namespace engine {

class Texture;

class RawImage : public Graphic {
public:
    const std::string& texture() const { return texture_; }
    // The size is what native size uses; whoever loads the texture knows it.
    void setTexture(std::string key, glm::vec2 sizeInPixels = glm::vec2(0.0f));
    // A texture made at run time (a camera's target), drawn as it is when the canvas draws; the image
    // holds it while it shows it. Its key is kTextureObjectPrefix and the texture's id.
    void setTexture(std::shared_ptr<Texture> texture);
    const std::shared_ptr<Texture>& textureObject() const { return textureObject_; }
    static constexpr const char* kTextureObjectPrefix = "#texture:";
    glm::vec2 textureSize() const { return textureSize_; }
    Rect uvRect() const { return uvRect_; }
    void setUvRect(Rect rect);
    void SetNativeSize() override;

protected:
    void OnPopulateMesh(VertexHelper& mesh) override;

private:
    friend struct UITypes;
    std::string texture_;
    std::shared_ptr<Texture> textureObject_;
    glm::vec2 textureSize_{0.0f};
    Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
