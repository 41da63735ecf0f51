// Fitting a label's line into its width.
#include "screens/widgets/FitWidth.h"

#include "platform/core/Transform.h"
#include "platform/render/TextLabel.h"
#include "platform/text/Utf8.h"

namespace snail {

void FitWidth::LateUpdate() {
  const TextLabel* label = GetComponent<TextLabel>();
  if (!label) return;
  // Characters, not bytes: a name may hold letters of any script.
  const std::size_t characters = utf8::CountCodePoints(label->text());
  const float width = static_cast<float>(characters) * kMeanAdvance * label->fontSize();
  const float scale = width > maxWidth ? maxWidth / width : 1.0f;
  if (transform().localScale().x != scale) transform().SetLocalScale({scale, scale, 1});
}

}  // namespace snail
