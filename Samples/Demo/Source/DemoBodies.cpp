#include "DemoBodies.h"

#include "DemoFiles.h"

#include "ML_Scalar.h"
#include "NUX_Trace.h"
#include "OL_AudioDeviceBase.h"
#include "OL_AudioDevice_GameCube.h"
#include "OL_Microphone3D.h"
#include "OL_ToneLibrary.h"
#include "OL_Voice3D.h"
#include "PL_CollisionEntity.h"
#include "PL_CollisionEvent.h"
#include "PL_CollisionManager.h"
#include "PL_CollisionMaterial.h"
#include "PL_CollisionModelBox.h"
#include "PL_CollisionModelSphere.h"
#include "PL_CollisionScene.h"
#include "PL_PhysicsKinematicBody.h"
#include "QL_FileStreams.h"
#include "QL_Serialiser.h"
#include "ZLX_EffectGroup.h"
#include "ZLX_ParticleEmitterBase.h"
#include "ZL_PrototypeArchive.h"
#include "ZL_SceneManager.h"
#include "ZL_SceneNodeInstance.h"
#include "ZL_SceneNodePrototype.h"
#include "ZL_SceneUtil.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace
{
// The collision manager's pools: room for every body, their pairs and a few contacts each a tick, and the
// scene's three surface materials beside the bodies' two.
constexpr int c_maxEntities = 16;
constexpr int c_maxPairs = 128;
constexpr int c_maxEvents = 128;
constexpr int c_maxMaterials = 8;
constexpr const char* c_ballMaterial = "ball";
constexpr const char* c_crateMaterial = "crate";
constexpr int32_t c_ballType = 0x1;  ///< below the scene surfaces' bits
constexpr int32_t c_crateType = 0x2;
constexpr int32_t c_everyType = plCollisionMaterial::c_allTypes;

constexpr float c_gravity = plCollisionEntity::c_gravity;  ///< metres a second squared, as the landing rule has it
constexpr float c_groundRebound = 0.9f;
constexpr float c_groundFriction = 0.6f;
constexpr float c_ballRebound = 0.75f;
constexpr float c_ballFriction = 0.3f;
constexpr float c_crateRebound = 0.3f;
constexpr float c_crateFriction = 0.7f;
constexpr float c_snapDistance = 0.05f;  ///< what moves less than this while touching is held at rest
constexpr float c_ballDensity = 0.3f;    ///< relative to water's: hollow rubber
constexpr float c_crateDensity = 0.5f;   ///< wood
constexpr float c_largestSpin = 5.0f;    ///< radians a second, about each axis, when thrown
/// The share of its speed that a body on the ground loses in a second to rolling and scraping, which the
/// contacts of the collision library do not take.
constexpr float c_groundDrag = 1.5f;
constexpr float c_onGround = 0.05f;  ///< metres above its resting height within which a body is on the ground

/// The bodies: balls by their radius and crates by their half side, in metres.
struct BodyShape
{
    bool crate;
    float size;
};
constexpr BodyShape c_shapes[] = {{false, 0.45f}, {true, 0.5f}, {false, 0.35f}, {false, 0.6f},  {true, 0.4f},
                                  {false, 0.5f},  {true, 0.6f}, {false, 0.4f},  {false, 0.55f}, {true, 0.45f}};

// Where bodies go: into the view, on the ground's paving.
constexpr float c_nearestThrow = 9.0f;  ///< metres ahead of the camera, which follows the figure 6.5 m behind
constexpr float c_farthestThrow = 18.0f;
constexpr float c_widestThrow = 0.7f;      ///< to either side of the line of sight, as a share of the way ahead
constexpr float c_nearestToCamera = 5.0f;  ///< metres
constexpr float c_throwLimit = 20.0f;      ///< the ground runs to 24 m each way from the centre
constexpr float c_groundEdge = 23.5f;
constexpr float c_lowestDrop = 3.0f;  ///< metres above the ground at the level's start
constexpr float c_highestDrop = 9.0f;
constexpr float c_slowestHop = 6.0f;  ///< metres a second upwards
constexpr float c_fastestHop = 9.5f;
constexpr float c_fastestSideways = 7.0f;
constexpr float c_restDrift = 0.15f;    ///< metres: a body that keeps this near one place for
constexpr float c_restSeconds = 0.6f;   ///< this long is at rest
constexpr float c_lowestPlace = -2.0f;  ///< metres: a body below this has fallen off the ground's edge

// Contacts: heard above a speed of impact, the loudest from c_loudSpeed on, and each body's at most so often.
constexpr float c_heardSpeed = 1.2f;  ///< metres a second
constexpr float c_loudSpeed = 9.0f;
constexpr float c_quietestContact = 0.15f;
constexpr float c_quietSeconds = 0.12f;
/// Metres within which a contact is heard at its full loudness; farther away, the loudness falls as the distance
/// grows and the pan moves out from the centre.
constexpr float c_hearingDistance = 6.0f;
/// The console's pan grows with the cube of a source's side and with its distance over the hearing distance times
/// this: a third of the distance brings contacts a little off the line of sight out to the side.
constexpr float c_panDistanceShare = 0.3f;
constexpr float c_pitchSpread = 0.08f;  ///< each contact's pitch differs by up to this share either way
constexpr const char* c_soundNames[] = {demoFiles::c_bounce, demoFiles::c_knock, demoFiles::c_clack};
constexpr float c_puffSpeed = 3.0f;             ///< metres a second: a softer contact raises no dust
constexpr float c_fewestPuffParticles = 0.35f;  ///< the share of a puff's particles that the softest contact raises

constexpr uint32_t c_randomMultiplier = 1'664'525u;  ///< a linear congruential series, the same on every processor
constexpr uint32_t c_randomIncrement = 1'013'904'223u;
constexpr float c_randomScale = 1.0f / 16'777'216.0f;  ///< the top 24 bits as a fraction
constexpr int c_randomShift = 8;

/// The unit vector of `v` in the ground's plane, or `fallback` when it has none.
mlVector3D Level(mlVector3D v, const mlVector3D& fallback)
{
    v.z = 0.0f;
    const float length = v.Magnitude();
    return length > 0.001f ? v * (1.0f / length) : fallback;
}
}  // namespace

struct DemoBodies::Body
{
    int index = 0;
    Sound sound = Sound_Bounce;
    plPhysicsKinematicBody physics;
    std::unique_ptr<plCollisionModel> model;
    plCollisionEntity* entity = nullptr;
    zlSceneNode* visual = nullptr;  ///< a child of the level root, deleted here
    float size = 0.0f;              ///< radius or half side, metres
    mlVector3D restingPlace;
    float stillSeconds = 0.0f;
    float quietSeconds = 0.0f;  ///< since its last contact was heard
};

DemoBodies::DemoBodies(zlSceneNode& levelRoot, olAudioDeviceBase& sound) : m_sound(sound)
{
    StartPhysics();
    for (size_t index = 0; index < std::size(c_shapes); ++index)
    {
        Body& body = *m_bodies.emplace_back(std::make_unique<Body>());
        body.index = static_cast<int>(index);
        MakeBody(body, levelRoot);
    }
    MakePuffs(levelRoot);

    m_bank = m_sound.CreateToneLibrary(0);
    m_bank->Load(demoFiles::c_soundFolder, demoFiles::c_contactSounds);
    m_listener = m_sound.CreateMicrophone3D(0);
    m_savedPanDistance = g_olPanningAttenuationCoefficient;
    g_olPanningAttenuationCoefficient = c_panDistanceShare;
    for (int kind = 0; kind < Sound_Count; ++kind)
    {
        for (olVoice3D*& voice : m_voices[static_cast<size_t>(kind)])
        {
            voice = m_sound.CreateVoice3D(0);
            voice->SetTone(c_soundNames[kind]);
            voice->SetMinDistance(c_hearingDistance);
        }
    }
}

DemoBodies::~DemoBodies()
{
    nuxTraceOutput("The bodies made %d contacts heard\n", m_contactsHeard);
    for (auto& voices : m_voices)
    {
        for (olVoice3D* voice : voices)
        {
            m_sound.DeleteVoice3D(voice);
        }
    }
    m_sound.DeleteMicrophone3D(m_listener);
    g_olPanningAttenuationCoefficient = m_savedPanDistance;
    m_sound.DeleteToneLibrary(m_bank);
    for (zlSceneNode* group : m_puffGroups)
    {
        delete group;  // with its emitter
    }
    for (const auto& body : m_bodies)
    {
        delete body->visual;  // an instance: the last one takes the prototype with it
    }
    StopPhysics();
}

void DemoBodies::StartPhysics()
{
    // The manager first, with its pools; then the scene, whose surfaces take three of its materials.
    plCollisionManager::Startup(c_maxEntities, c_maxPairs, c_maxEvents, c_maxMaterials);
    plCollisionScene::Startup();
    qlBinaryFileInputStream file;
    bool read = file.Open(demoFiles::c_bodyGround);
    if (read)
    {
        qlSerialiser serialiser(&file);
        read = plCollisionScene::Serialise(serialiser);
    }
    file.Close();
    if (!read)
    {
        nuxTraceOutput("Cannot read %s\n", demoFiles::c_bodyGround);
    }
    plCollisionScene::SetRebound(c_groundRebound, plCollisionScene::c_allTypes);
    plCollisionScene::SetFriction(c_groundFriction, plCollisionScene::c_allTypes);

    const struct
    {
        const char* name;
        int32_t type;
        float rebound;
        float friction;
    } materials[] = {{c_ballMaterial, c_ballType, c_ballRebound, c_ballFriction},
                     {c_crateMaterial, c_crateType, c_crateRebound, c_crateFriction}};
    for (const auto& [name, type, rebound, friction] : materials)
    {
        plCollisionMaterial* material = plCollisionManager::CreateMaterial(name);
        material->m_type = type;
        material->SetRebound(rebound);
        material->SetFriction(friction);
        material->m_positionSnapDistance = c_snapDistance;
        material->m_orientationSnapDistance = c_snapDistance;
        material->m_newContactsOnly = true;  // two bodies lying together are not heard every tick
    }
}

void DemoBodies::StopPhysics()
{
    for (const auto& body : m_bodies)
    {
        plCollisionManager::DestroyCollisionEntity(body->entity);
    }
    // The reverse of the start: the scene deletes its databases, then the manager gives back its pools.
    plCollisionScene::Shutdown();
    plCollisionManager::Shutdown();
}

void DemoBodies::MakeBody(Body& body, zlSceneNode& levelRoot)
{
    const BodyShape& shape = c_shapes[body.index];
    body.sound = shape.crate ? Sound_Knock : Sound_Bounce;
    body.size = shape.size;
    const mlVector3D extent(shape.size, shape.size, shape.size);
    if (shape.crate)
    {
        body.model = std::make_unique<plCollisionModelBox>(-extent, extent);
        body.physics.SetInertiaAsSphere(c_crateDensity, shape.size);
    }
    else
    {
        body.model = std::make_unique<plCollisionModelSphere>(mlVector3D(), shape.size);
        body.physics.SetInertiaAsSphere(c_ballDensity, shape.size);
    }
    // Out of sight below the ground until the first update drops it into the view.
    body.physics.SetPosition({0.0f, 0.0f, c_lowestPlace - shape.size});
    body.entity = plCollisionManager::CreateCollisionEntity(
        &body.physics, body.model.get(),
        plCollisionManager::GetMaterial(shape.crate ? c_crateMaterial : c_ballMaterial));
    body.entity->m_userData = &body;  // no callback reads it: contacts find the other body through it

    zlPrototypeArchive* archive = zlPrototypeArchive::GetInstance();
    const char* key = shape.crate ? demoFiles::c_cratePrototype : demoFiles::c_ballPrototype;
    zlSceneNodePrototype* prototype = archive == nullptr ? nullptr : archive->FindPrototype(key);
    if (prototype == nullptr && archive != nullptr)
    {
        prototype = archive->LoadPrototype(key);
    }
    if (prototype != nullptr)
    {
        body.visual = new zlSceneNodeInstance(prototype, 0);
        body.visual->SetScale(shape.size);
        body.visual->SetPosition(body.physics.GetPosition());
        body.visual->SetParent(&levelRoot, zlSceneNode::c_lastPosition);
    }
}

void DemoBodies::MakePuffs(zlSceneNode& levelRoot)
{
    zlSceneNode* first = zlSceneManager::LoadSceneNode(demoFiles::c_puff, zlSceneFileFormat_Binary);
    if (first == nullptr)
    {
        nuxTraceOutput("Cannot read %s\n", demoFiles::c_puff);
        return;
    }
    first->SetParent(&levelRoot, zlSceneNode::c_lastPosition);
    for (size_t index = 0; index < m_puffGroups.size(); ++index)
    {
        zlSceneNode* group = index == 0 ? first : first->CloneTree();
        m_puffGroups[index] = group;
        if (auto* effects = dynamic_cast<zlxEffectGroup*>(group))
        {
            m_puffs[index] = dynamic_cast<zlxParticleEmitterBase*>(effects->GetFirstEffect());
        }
    }
}

void DemoBodies::Update(float timeStep, const zlSceneNode& camera)
{
    mlTransform view;
    zlSceneUtil::BuildLocalToWorldTransform(view, &camera);
    const mlMatrix3x4& cameraMatrix = view.GetMatrix();
    if (!m_dropped)
    {
        for (const auto& body : m_bodies)
        {
            Throw(*body, cameraMatrix, true);
        }
        m_dropped = true;
    }

    // Bodies have no gravity of their own: each frame they are pulled down, moved, then collided.
    for (const auto& body : m_bodies)
    {
        plPhysicsKinematicBody& physics = body->physics;
        if (physics.GetPosition().z < body->size + c_onGround)
        {
            const float kept = std::max(0.0f, 1.0f - c_groundDrag * timeStep);
            const mlVector3D& velocity = physics.GetVelocity();
            physics.SetVelocity({velocity.x * kept, velocity.y * kept, velocity.z});
            physics.SetAngularVelocity(physics.GetAngularVelocity() * kept);
        }
        physics.ApplyForce({0.0f, 0.0f, -c_gravity * physics.GetMass()});
        physics.Tick(timeStep);
    }
    plCollisionManager::Tick(timeStep);

    for (const auto& body : m_bodies)
    {
        HearContacts(*body, timeStep);
        // One that the camera comes upon would fill the view: it goes, and drops in again further on.
        const bool inTheWay = (body->physics.GetPosition() - cameraMatrix.GetTranslation()).MagnitudeSquared() <
                              c_nearestToCamera * c_nearestToCamera;
        if (inTheWay || IsDone(*body, timeStep))
        {
            Throw(*body, cameraMatrix, inTheWay || IsOffTheGround(*body));
        }
        if (body->visual != nullptr)
        {
            body->visual->SetPosition(body->physics.GetPosition());
            body->visual->SetOrientation(body->physics.GetOrientation());
        }
    }

    m_listener->SetPosition(cameraMatrix.GetTranslation());
    m_listener->SetOrientation(cameraMatrix.row[0], cameraMatrix.row[2]);
}

void DemoBodies::Throw(Body& body, const mlMatrix3x4& camera, bool fromAbove)
{
    const mlVector3D forward = Level(camera.row[0], {1.0f, 0.0f, 0.0f});
    const mlVector3D left(-forward.y, forward.x, 0.0f);
    const float ahead = Random(c_nearestThrow, c_farthestThrow);
    mlVector3D target =
        camera.GetTranslation() + forward * ahead + left * (ahead * Random(-c_widestThrow, c_widestThrow));
    target.x = std::clamp(target.x, -c_throwLimit, c_throwLimit);
    target.y = std::clamp(target.y, -c_throwLimit, c_throwLimit);

    body.physics.SetAngularVelocity({Random(-c_largestSpin, c_largestSpin), Random(-c_largestSpin, c_largestSpin),
                                     Random(-c_largestSpin, c_largestSpin)});
    if (fromAbove)
    {
        target.z = Random(c_lowestDrop, c_highestDrop);
        body.physics.SetPosition(target);
        body.physics.SetVelocity({});
        body.entity->Teleport();  // placed, not moved: nothing lies on the way
        return;
    }
    // Up from where it lies, so as to come down on the target: a flight of 2 v / g.
    const float upwards = Random(c_slowestHop, c_fastestHop);
    const float flight = 2.0f * upwards / c_gravity;
    mlVector3D sideways = target - body.physics.GetPosition();
    sideways.z = 0.0f;
    sideways = sideways * (1.0f / flight);
    const float speed = sideways.Magnitude();
    if (speed > c_fastestSideways)
    {
        sideways = sideways * (c_fastestSideways / speed);
    }
    body.physics.SetVelocity({sideways.x, sideways.y, upwards});
}

bool DemoBodies::IsOffTheGround(const Body& body)
{
    const mlVector3D& position = body.physics.GetPosition();
    return position.z < c_lowestPlace || std::abs(position.x) > c_groundEdge || std::abs(position.y) > c_groundEdge;
}

bool DemoBodies::IsDone(Body& body, float timeStep) const
{
    if (IsOffTheGround(body))
    {
        return true;
    }
    // A body lying somewhere trembles by a tick of gravity each way: still is staying near one place.
    const mlVector3D& position = body.physics.GetPosition();
    if ((position - body.restingPlace).MagnitudeSquared() > c_restDrift * c_restDrift)
    {
        body.restingPlace = position;
        body.stillSeconds = 0.0f;
        return false;
    }
    body.stillSeconds += timeStep;
    if (body.stillSeconds < c_restSeconds)
    {
        return false;
    }
    body.stillSeconds = 0.0f;
    return true;
}

void DemoBodies::HearContacts(Body& body, float timeStep)
{
    body.quietSeconds += timeStep;
    const plCollisionEvent* strongest = nullptr;
    float strongestSpeed = 0.0f;
    for (const plCollisionEvent* event = body.entity->GetFirstEvent(c_everyType); event != nullptr;
         event = event->GetNext(c_everyType))
    {
        // Both bodies of a pair have the contact: the first of them hears it.
        const plCollisionEntity* other = event->GetOtherEntity();
        if (other != nullptr && static_cast<const Body*>(other->m_userData)->index < body.index)
        {
            continue;
        }
        // The impulse over the mass is the change of speed that the contact made.
        const float speed = std::abs(event->GetImpulse()) * body.physics.GetInverseMass();
        if (speed > strongestSpeed)
        {
            strongest = event;
            strongestSpeed = speed;
        }
    }
    if (strongest == nullptr || strongestSpeed < c_heardSpeed || body.quietSeconds < c_quietSeconds)
    {
        return;
    }
    body.quietSeconds = 0.0f;
    ++m_contactsHeard;
    Play(strongest->GetOtherEntity() != nullptr ? Sound_Clack : body.sound, strongest->GetPosition(), strongestSpeed);
    if (strongestSpeed >= c_puffSpeed)
    {
        Puff(strongest->GetPosition(), strongestSpeed);
    }
}

void DemoBodies::Play(Sound sound, const mlVector3D& point, float speed)
{
    // The voice of this sound that started longest ago; cut short if it still sounds.
    auto& next = m_nextVoice[static_cast<size_t>(sound)];
    olVoice3D* voice = m_voices[static_cast<size_t>(sound)][static_cast<size_t>(next)];
    next = (next + 1) % c_voicesASound;
    voice->SetPosition(point);
    voice->SetLoudness(std::clamp(speed / c_loudSpeed, c_quietestContact, 1.0f));
    voice->SetPitchBend(Random(1.0f - c_pitchSpread, 1.0f + c_pitchSpread));
    voice->Play();
}

void DemoBodies::Puff(const mlVector3D& point, float speed)
{
    zlxParticleEmitterBase* puff = m_puffs[static_cast<size_t>(m_nextPuff)];
    m_nextPuff = (m_nextPuff + 1) % c_puffCount;
    if (puff == nullptr)
    {
        return;
    }
    // Its release is off: backdating it releases a burst at the next update, more of it for a harder blow.
    const float share = std::clamp(speed / c_loudSpeed, c_fewestPuffParticles, 1.0f);
    puff->Reset();
    puff->SetPosition(point);
    puff->Backdate(puff->GetReleaseInterval() * (share * static_cast<float>(puff->GetParticleCount()) - 0.5f));
}

float DemoBodies::Random()
{
    m_seed = m_seed * c_randomMultiplier + c_randomIncrement;
    return static_cast<float>(m_seed >> c_randomShift) * c_randomScale;
}
