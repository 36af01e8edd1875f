// A reference to a template that carries a TComponent: loading it yields that component of the
// template's built copy (a shared pointer that keeps the copy alive); InstantiateAsync yields the
// component of a live copy, which ReleaseInstance destroys again.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>

#include "engine/addressables/Addressables.h"
#include "engine/addressables/AssetReference.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

namespace orvo {

template <class TComponent>
class ComponentReference : public engine::AssetReference {
public:
    using ComponentType = TComponent;
    using ComponentHandle = engine::AsyncOperationHandle<std::shared_ptr<TComponent>>;
    using InstanceHandle = engine::AsyncOperationHandle<engine::Ref<TComponent>>;

    explicit ComponentReference(std::string guid) : engine::AssetReference(std::move(guid)) {}

    // Loads the template's copy and chains the look-up of its TComponent, which completes at once
    // (with no component, and no error, when the template has none). One load at a time.
    ComponentHandle LoadAssetAsync() {
        if (_asyncOperationHandle.IsValid() || IsValid()) return LoadedAlready<std::shared_ptr<TComponent>>();
        auto copy = engine::AssetReference::LoadAssetAsync<engine::SceneObject>();
        _asyncOperationHandle =
            engine::Addressables::CreateChainOperation<std::shared_ptr<TComponent>,
                                                       std::shared_ptr<engine::SceneObject>>(copy, &ComponentOf);
        return _asyncOperationHandle;
    }

    // A live copy under parent; the handle's result reads null once the copy is destroyed.
    InstanceHandle InstantiateAsync(engine::Transform* parent = nullptr) {
        auto instance = engine::Addressables::InstantiateAsync(RuntimeKey(), parent);
        // The first reference belongs to the instance; when there is none, nothing else will
        // release it.
        instance.Completed([](const engine::AsyncOperationHandle<engine::Ref<engine::SceneObject>>& made) {
            if (!made.Succeeded()) engine::Addressables::Release(made);
        });
        return engine::Addressables::CreateChainOperation<engine::Ref<TComponent>, engine::Ref<engine::SceneObject>>(
            instance, [](const engine::AsyncOperationHandle<engine::Ref<engine::SceneObject>>& made) {
                engine::SceneObject* object = made.Result().Get();
                return engine::Addressables::CreateCompletedOperation<engine::Ref<TComponent>>(
                    object ? object->GetComponent<TComponent>() : nullptr);
            });
    }

    // True only for a template, or a template's copy, that carries a TComponent.
    bool ValidateAsset(const std::any& asset) const override {
        if (auto* object = std::any_cast<std::shared_ptr<engine::SceneObject>>(&asset))
            return *object && (*object)->GetComponent<TComponent>();
        if (auto* object = std::any_cast<engine::SceneObject*>(&asset))
            return *object && (*object)->GetComponent<TComponent>();
        if (auto* templ = std::any_cast<engine::Template>(&asset)) return templ->RootIs<TComponent>();
        if (auto* templ = std::any_cast<const engine::Template*>(&asset))
            return *templ && (*templ)->RootIs<TComponent>();
        return false;
    }
    bool ValidateAsset(std::string_view /*path*/) const override { return false; }

    // Releases the component's chain, then the reference's own load of the template.
    void ReleaseAsset() override {
        if (_asyncOperationHandle.IsValid()) engine::Addressables::Release(_asyncOperationHandle);
        _asyncOperationHandle = {};
        engine::AssetReference::ReleaseAsset();
    }

    // Destroys the live copy that carries the handle's component, if it still exists, then
    // releases the handle.
    void ReleaseInstance(InstanceHandle handle) {
        if (TComponent* component = handle.Result().Get())
            engine::Addressables::ReleaseInstance(&component->sceneObject());
        engine::Addressables::Release(handle);
    }

private:
    static ComponentHandle ComponentOf(const engine::AsyncOperationHandle<std::shared_ptr<engine::SceneObject>>& copy) {
        const std::shared_ptr<engine::SceneObject>& object = copy.Result();
        TComponent* component = object ? object->GetComponent<TComponent>() : nullptr;
        // Shares the copy's ownership: the component lives while anyone holds it.
        return engine::Addressables::CreateCompletedOperation<std::shared_ptr<TComponent>>(
            component ? std::shared_ptr<TComponent>(object, component) : nullptr);
    }

    ComponentHandle _asyncOperationHandle;
};

}  // namespace orvo
