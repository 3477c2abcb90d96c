#pragma once

#include "PE_Item.h"

class zlTexture;

/// A textured rectangle, drawn through the system's render device with the texture that its screen's texture
/// archive gives for the texture file. It passes through MoveIn and MoveOut at once: entering MoveIn loads and
/// goes on to Active, entering MoveOut goes on to Inactive, which releases.
class peItemImage : public virtual peItem
{
public:
    static const nuxString Type;  // "ItemImage"
    static constexpr int c_version = 1;

    peItemImage() = default;
    /// The texture belongs to the archive.
    ~peItemImage() override = default;

    /// The first user looks the texture up in the screen's texture archive.
    bool LoadResources() override;
    bool UnloadResources() override;
    void Update(float timeStep) override;
    /// Draws the rectangle, offset by the system's offset, when the archive has the texture and the system has a
    /// device; nothing otherwise.
    void Render() override;
    void ExecTransition_MoveIn() override;
    void ExecTransition_Active() override;
    void ExecTransition_MoveOut() override;
    void ExecTransition_Inactive() override;

    const nuxString& GetType() const override { return Type; }
    void GetVersion(nuxString& version) const override;
    void TapselToPellam() override;
    bool serialiseCheck(nuxString& version) override;
    void serialiseData(qlSerialiser& serialiser) override;

    void SetRectangle(float x1, float y1, float x2, float y2);
    void SetTextureFile(const nuxString& name) { m_textureFile = name; }
    const nuxString& GetTextureFile() const { return m_textureFile; }
    float GetX1() const { return m_x1; }
    float GetY1() const { return m_y1; }
    float GetX2() const { return m_x2; }
    float GetY2() const { return m_y2; }
    float GetRenderDepth() const { return m_renderDepth; }
    zlTexture* GetTexture() const { return m_texture; }

private:
    float m_x1 = 0.0f;
    float m_y1 = 0.0f;
    float m_x2 = 0.0f;
    float m_y2 = 0.0f;
    nuxString m_textureFile;
    float m_renderDepth = 0.0f;  // kept with the item; drawing does not use it
    zlTexture* m_texture = nullptr;
};
