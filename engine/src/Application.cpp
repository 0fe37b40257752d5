// The application base and the language seam.
#include "engine/Application.h"

namespace engine {
namespace {

// Keeps the current application and language in file-level variables: the latest Application
// constructed becomes the instance, and destroying an older one leaves it in place.
Application* g_application = nullptr;
LanguageType g_language = LanguageType::ENGLISH;

}  // namespace

Application::Application() { g_application = this; }

Application::~Application() {
    if (g_application == this) g_application = nullptr;
}

Application* Application::getInstance() { return g_application; }

LanguageType Application::getCurrentLanguage() { return g_language; }

void Application::setCurrentLanguage(LanguageType language) { g_language = language; }

}  // namespace engine
