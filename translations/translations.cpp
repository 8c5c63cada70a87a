// The translations are Qt resources of this library; this unit gives it a body, which a
// static library needs.
namespace tamrelo::translations {

extern const int kTranslationCount;
const int kTranslationCount = 1;

}  // namespace tamrelo::translations
