#!/usr/bin/env python3
"""Writes the phone's screens: content/ui/phone.json, content/ui/apps/camera.json (the
camera app and its face tracker), content/ui/apps/media.json (the gallery), the notes, hints
and settings apps (apps/notes.json, apps/hints.json, apps/settings.json), apps/calls.json,
apps/calendar.json, apps/blocks.json and the block game's world, apps/blocks_world.json.

The phone is laid out here once, in the phone body's own units (540 x 1000, centred on the
canvas), so that sizes stay consistent; the messenger's screen (apps/messages.json) is
authored by hand. Run it again after changing this file; the output is stable.
"""
import json, os

def compact(o, ind=0):
    pad=' '*ind
    if isinstance(o, dict) and ('children' in o or 'objects' in o):
        parts=[]
        for k,v in o.items():
            if k in ('children','objects'):
                inner=(',\n').join(compact(c, ind+4) for c in v)
                parts.append(pad+'  '+json.dumps(k)+': [\n'+inner+' ]')
            else:
                parts.append(pad+'  '+json.dumps(k)+': '+json.dumps(v, ensure_ascii=False))
        return pad+'{'+(',\n').join(parts).lstrip()+' }'
    return pad+json.dumps(o, ensure_ascii=False)

def save(path, objs):
    open(path,'w').write(compact({'format':'quillmire-scene/1','objects':objs})+'\n')

ROOT=os.path.join(os.path.dirname(os.path.abspath(__file__)),'..','content','ui')
TAP={"target": {"ref": "/AudioManager"}, "component": "AudioManager", "method": "PlaySound", "arg": "audio/ui_tap.wav"}
INK=[0.9,0.9,0.88,1]; DIM=[0.62,0.64,0.66,1]

def rect(amin, amax, pos=(0,0), size=(0,0), pivot=None):
    r={"anchorMin":list(amin),"anchorMax":list(amax)}
    if pivot: r["pivot"]=list(pivot)
    if tuple(pos)!=(0,0): r["anchoredPosition"]=list(pos)
    r["sizeDelta"]=list(size)
    return r
BODY=(540,1000)
def body(kind, inset=16, h=0):
    w=BODY[0]-2*inset
    if kind=='fill': return rect((0.5,0.5),(0.5,0.5),(0,0),(w,BODY[1]-2*inset))
    if kind=='top': return rect((0.5,0.5),(0.5,0.5),(0,BODY[1]/2-inset),(w,h),pivot=(0.5,1))
    if kind=='bottom': return rect((0.5,0.5),(0.5,0.5),(0,-BODY[1]/2+inset),(w,h),pivot=(0.5,0))
def fill(inset=0): return rect((0,0),(1,1),(0,0),(-2*inset,-2*inset))
def img(color, sprite=None, raycast=True, **kw):
    c={"type":"Image","color":color}
    if sprite: c["sprite"]=sprite
    if not raycast: c["raycastTarget"]=False
    c.update(kw); return c
def text(t, size, color=INK, align="middleCenter", style=None, translated=False):
    c=[{"type":"Text","text":t,"fontSize":size,"alignment":align,"color":color,"raycastTarget":False}]
    if style: c[0]["fontStyle"]=style
    if translated: c.append({"type":"TranslatedObject"})
    return c
def obj(name, r, comps=None, children=None, active=True):
    o={"name":name}
    if not active: o["active"]=False
    o["rect"]=r
    if comps: o["components"]=comps
    if children: o["children"]=children
    return o
def button(onclick=None):
    return {"type":"Button","onClick":[TAP]+(onclick or [])}

APPS=[("Messages","/app_messages","\u2709",[0.18,0.55,0.34,1]),
      ("Media","/app_media","\u25A3",[0.76,0.42,0.2,1]),
      ("Notes","/app_notes","\u270E",[0.85,0.7,0.25,1]),
      ("Camera","/app_camera","\u25C9",[0.3,0.32,0.36,1]),
      ("Calls","/app_calls","\u260E",[0.2,0.6,0.45,1]),
      ("Calendar","/app_calendar","\u2637",[0.7,0.22,0.22,1]),
      ("Maps","/app_maps","\u2691",[0.22,0.45,0.7,1]),
      ("Hints","/app_hints","?",[0.5,0.3,0.65,1]),
      ("Settings","/app_settings","\u2699",[0.42,0.44,0.48,1]),
      ("Game?","/app_blocks","\u25A6",[0.2,0.5,0.62,1])]

def icon(name,label,glyph,color):
    return obj("app-"+name, rect((0.5,0.5),(0.5,0.5),(0,0),(104,128)), [img([0,0,0,0]), button()], [
        obj("tile", rect((0.5,1),(0.5,1),(0,0),(88,88),pivot=(0.5,1)), [img(color,"sprites/ui/rounded.png",raycast=False)], [
            obj("glyph", fill(), text(glyph, 46, [1,1,1,1]))]),
        obj("label", rect((0,0),(1,0),(0,0),(12,34),pivot=(0.5,0)), text(label, 19, INK, translated=True))])

home = obj("HomeScreen", body("fill"), [img([0.05,0.06,0.08,1])], [
    obj("greeting", rect((0,1),(1,1),(0,-96),(0,60),pivot=(0.5,1)), text("/ui_phone_greeting", 30, INK, translated=True)),
    obj("icons", rect((0,1),(1,1),(0,-176),(-40,560),pivot=(0.5,1)),
        [{"type":"GridLayoutGroup","cellSize":[104,128],"spacing":[12,24],"constraint":"fixedColumnCount","constraintCount":4,
          "childAlignment":"upperCenter"}],
        [icon(*a) for a in APPS]),
    obj("version_text", rect((0,0),(1,0),(0,128),(0,30),pivot=(0.5,0)), text("", 18, DIM))])

def app_screen(name, label, glyph, color):
    # A later app: its own screen with a title bar and a quiet empty state.
    return {"name":name, "rect":fill(), "components":[{"type":"App","appName":name,"appIcon":{"ref":"../../HomeScreen/icons/app-"+name}}],
            "children":[
              obj("background", fill(), [img([0.06,0.07,0.09,1],raycast=False)]),
              obj("title_bar", rect((0,1),(1,1),(0,-56),(0,90),pivot=(0.5,1)), [img([0.1,0.11,0.14,1],raycast=False)], [
                  obj("title", fill(), text(label, 30, INK, style="bold", translated=True))]),
              obj("empty", rect((0.1,0.4),(0.9,0.6)), [], [
                  obj("glyph", rect((0,0.5),(1,1)), text(glyph, 90, color)),
                  obj("text", rect((0,0),(1,0.5)), text("/ui_app_empty", 24, DIM, translated=True))])]}

# Apps whose screens this tool writes to files of their own: name -> (file, behaviour).
OWN_SCREENS={"Media":("apps/media.json","AppMedia"),"Notes":("apps/notes.json","AppNotes"),
             "Hints":("apps/hints.json","AppHints"),"Settings":("apps/settings.json","AppSettings"),
             "Maps":("apps/maps.json","AppMaps")}
# The utility apps, each in a file of its own under apps/: the dial pad, the calendar and the
# block game's screen (its world is apps/blocks_world.json, outside the canvas).
def title_bar(label):
    return obj("title_bar", rect((0,1),(1,1),(0,-56),(0,90),pivot=(0.5,1)), [img([0.1,0.11,0.14,1],raycast=False)], [
        obj("title", fill(), text(label, 30, INK, style="bold", translated=True))])
def app_frame(name, comp, children):
    extra=comp.pop("_extra",[])
    comp=dict({"type":comp.pop("type"),"appName":name,"appIcon":{"ref":"../../HomeScreen/icons/app-"+name}}, **comp)
    return {"name":name, "rect":fill(), "components":extra+[comp],
            # The background takes the presses that miss the app's controls: none reaches the
            # home screen's icons under the app.
            "children":[obj("background", fill(), [img([0.06,0.07,0.09,1])]), title_bar(APP_LABELS[name])]+children}
APP_LABELS={a[0]:a[1] for a in APPS}

def calls_app():
    me={"target":{"ref":"/Phone/Apps/Calls"},"component":"AppCalls"}
    def key(label, x, y, onclick, color=[0.16,0.17,0.21,1], glyph_color=INK, name=None):
        return obj(name or "key_"+label, rect((0.5,1),(0.5,1),(x,y),(112,88),pivot=(0.5,1)),
                   [img(color,"sprites/ui/rounded.png"), button(onclick)], [obj("label", fill(), text(label, 44, glyph_color))])
    keys=[]
    for i,d in enumerate([1,2,3,4,5,6,7,8,9,None,0,None]):
        if d is None: continue
        keys.append(key(str(d), (i%3-1)*132, -270-(i//3)*102, [dict(me,method="ButtonPress",arg=d)]))
    # The pad and its call key under one group: a connected call stops them, not the app.
    content=obj("content", fill(), [{"type":"CanvasGroup"}], [
        obj("display", rect((0,1),(1,1),(0,-150),(-60,100),pivot=(0.5,1)), [img([0.03,0.035,0.045,1],raycast=False)], [
            obj("text", fill(10), text("", 46, INK))]),
        *keys,
        obj("call_btn", rect((0.5,1),(0.5,1),(0,-686),(110,110),pivot=(0.5,1)),
            [img([0.18,0.68,0.35,1],"sprites/ui/circle.png"), button([dict(me,method="Call")])],
            [obj("glyph", fill(), text("\u260E", 56, [1,1,1,1]))])])
    return app_frame("Calls", {"type":"AppCalls","phoneText":{"ref":"content/display/text","component":"Text"},
        "buttonSound":"audio/dial_key.wav","callBusySound":"audio/busy.wav","phoneCallEvents":PHONE_NUMBERS,
        "incomingCalls":INCOMING_CALLS,"ringSound":"audio/ringtone.wav",
        "_extra":[{"type":"AudioSource","mixerGroup":"SFX","volume":0.8}]}, [content])

# Numbers somebody answers, wherever the player calls from: the night porter's line (the east
# corridor's poster) plays his message with its subtitles; the level being played hears
# "CallEvent" as well.
AUDIO={"target":{"ref":"/AudioManager"},"component":"AudioManager"}
PHONE_NUMBERS=[{"phoneNumber":"37492","callEvent":[
    dict(AUDIO,method="PlaySound",arg="audio/porter_message.wav"),
    dict(AUDIO,method="LoadSubtitlteSet",arg="porter")]}]

MONTHS=["Jan","Feb","Mar","Apr","May","Jun","Jul","Aug","Sep","Oct","Nov","Dec"]
YEARS=[str(y) for y in range(1980,2000)]
# Dated notes; a note that is a key is shown translated. Level 4's chessboard squares.
CALENDAR_NOTES=[{"date":"14 Mar 1991","note":"/cal_dayroom"}]

# Act IV. Callers who ring the phone (a level calls AppCalls.Ring with the caller's key): the
# Caretaker on level 17, whose call gives the lock box's code. And Vantor's own calendar entry,
# level 19's queens.
INCOMING_CALLS=[{"phoneNumber":"/call_doc","callEvent":[
    dict(AUDIO,method="PlaySound",arg="audio/doc_call.wav"),
    dict(AUDIO,method="LoadSubtitlteSet",arg="doc17")]}]
CALENDAR_NOTES.append({"date":"03 Feb 1991","note":"/cal_office"})

def calendar_app():
    me={"target":{"ref":"/Phone/Apps/Calendar"},"component":"AppCalendar","method":"SetDate"}
    def picker(name, x, width, values, index):
        here={"target":{"ref":"/Phone/Apps/Calendar/pickers/"+name},"component":"CalendarPicker"}
        def arrow(n, y, glyph, method):
            return obj(n, rect((0.5,0.5),(0.5,0.5),(0,y),(width,64)), [img([0.16,0.17,0.21,1],"sprites/ui/rounded.png"), button([dict(here,method=method)])],
                       [obj("glyph", fill(), text(glyph, 34, INK))])
        return obj(name, rect((0.5,1),(0.5,1),(x,-200),(width,250),pivot=(0.5,1)),
            [{"type":"CalendarPicker","values":values,"index":index,"label":{"ref":"value","component":"Text"},"onValueChanged":[me]}], [
            arrow("up", 86, "\u25B2", "Next"),
            obj("value", rect((0.5,0.5),(0.5,0.5),(0,0),(width,90)), text(values[index], 44, INK, style="bold")),
            arrow("down", -86, "\u25BC", "Previous")])
    pickers=obj("pickers", fill(), [], [
        picker("day", -150, 120, ["%02d"%d for d in range(1,32)], 0),
        picker("month", 0, 130, MONTHS, 0),
        picker("year", 160, 150, YEARS, YEARS.index("1990"))])
    result=obj("result", rect((0,1),(1,1),(0,-500),(-60,300),pivot=(0.5,1)), [img([0.03,0.035,0.045,1],raycast=False)], [
        obj("text", fill(18), text("", 30, INK))])
    p="pickers/"
    return app_frame("Calendar", {"type":"AppCalendar","day":{"ref":p+"day/value","component":"Text"},
        "month":{"ref":p+"month/value","component":"Text"},"year":{"ref":p+"year/value","component":"Text"},
        "resultText":{"ref":"result/text","component":"Text"},"notes":CALENDAR_NOTES}, [pickers, result])

def blocks_app():
    return app_frame("Game?", {"type":"AppBlocks","contents":{"ref":"/BlocksWorld"}}, [
        obj("screen", rect((0.5,0.5),(0.5,0.5),(0,-20),(480,480)), [{"type":"RawImage","color":[1,1,1,1],"raycastTarget":False}]),
        obj("hint", rect((0,0),(1,0),(0,130),(-60,80),pivot=(0.5,0)), text("/ui_blocks_hint", 24, DIM, translated=True))])

# The block world, far from every room: a 6 x 6 board of unit cells around the root, walled
# but for the target's row on the right. Colliders are a little smaller than their sprites, so
# that blocks side by side pass each other.
def sprite_box(name, x, y, w, h, color, body=True, sprite="sprites/ui/rounded.png"):
    comps=[{"type":"SpriteRenderer","sprite":sprite,"color":color,"size":[w-0.06,h-0.06]},{"type":"BoxCollider2D","size":[w-0.04,h-0.04]}]
    if body: comps.append({"type":"Rigidbody2D"})
    return {"name":name,"transform":{"position":[x,y,0]},"components":comps}
BLOCKS_CODE="4817"
def blocks_world():
    walls=[("wall_left",-3.25,0,0.5,7),("wall_top",0,3.25,7,0.5),("wall_bottom",0,-3.25,7,0.5),
           ("wall_right_low",3.25,-1.75,0.5,3.5),("wall_right_high",3.25,2.25,0.5,2.5)]
    frame=[{"name":n,"transform":{"position":[x,y,0.1]},"components":[
        {"type":"SpriteRenderer","sprite":"sprites/ui/rounded.png","color":[0.32,0.24,0.16,1],"size":[w,h]},
        {"type":"BoxCollider2D","size":[w,h]}]} for n,x,y,w,h in walls]
    board={"name":"board","transform":{"position":[0,0,0.2]},"components":[
        {"type":"SpriteRenderer","sprite":"sprites/ui/rounded.png","color":[0.14,0.12,0.1,1],"size":[6,6]}]}
    # The target leaves on row 3; four blocks stand in the way, each freed by the one before.
    blocks=[sprite_box("target_block_horizontal",-2,0.5,2,1,[0.85,0.22,0.2,1]),
            sprite_box("block_vertical_a",0.5,0.5,1,3,[0.25,0.55,0.85,1]),
            sprite_box("block_vertical_b",2.5,1,1,2,[0.3,0.7,0.45,1]),
            sprite_box("block_horizontal_c",0.5,-1.5,3,1,[0.9,0.7,0.25,1]),
            sprite_box("block_horizontal_e",2,2.5,2,1,[0.6,0.4,0.75,1])]
    win=[{"target":{"ref":"/AudioManager"},"component":"AudioManager","method":"PlaySound","arg":"audio/blocks_win.wav"},
         {"target":{"ref":"/BlocksWorld/code"},"component":"GameObject","method":"SetActive","arg":True}]
    code={"name":"code","active":False,"transform":{"position":[0,0,-0.5]},"children":[
        {"name":"panel","components":[{"type":"SpriteRenderer","sprite":"sprites/ui/rounded.png","color":[0.04,0.05,0.07,0.92],"size":[5,2.2]}]},
        {"name":"digits","transform":{"position":[0,0,-0.1]},"components":[{"type":"TextMesh","text":" ".join(BLOCKS_CODE),"characterSize":0.16,"fontSize":60,"color":[0.4,1,0.55,1]}]}]}
    arrow={"name":"help_arrow","transform":{"position":[3.75,0.5,-0.1]},"components":[
        {"type":"TextMesh","text":"\u25B6","characterSize":0.1,"fontSize":60,"color":[1,0.85,0.3,1]}]}
    # Close to the board: the rooms' fog begins further away than the board lies.
    camera={"name":"BlocksCamera","transform":{"position":[0,0,-1]},"components":[
        {"type":"Camera","orthographic":True,"orthographicSize":4,"backgroundColor":[0.07,0.08,0.1,1],
         "nearClipPlane":0.1,"farClipPlane":2,"targetImage":{"ref":"/Phone/Apps/Game?/screen","component":"RawImage"}}]}
    return {"name":"BlocksWorld","active":False,"transform":{"position":[400,400,0]},
        "components":[{"type":"AudioSource","mixerGroup":"SFX"},
            {"type":"BlocksGame","camera":{"ref":"BlocksCamera","component":"Camera"},"targetBlock":{"ref":"target_block_horizontal"},
             "tapSound":"audio/block_tap.wav","releaseSound":"audio/block_release.wav","exitPos":3.5,"successEvent":win}],
        "children":[camera,board]+frame+blocks+[arrow,code]}

UTILITY_APPS={"Calls":("calls.json","AppCalls",calls_app),"Calendar":("calendar.json","AppCalendar",calendar_app),
              "Game?":("blocks.json","AppBlocks",blocks_app)}
# Installed by the level that needs it.
UNINSTALLED={"Game?","Maps"}
for _name,(_file,_comp,_make) in UTILITY_APPS.items():
    save(os.path.join(ROOT,'apps',_file), [_make()])
save(os.path.join(ROOT,'apps','blocks_world.json'), [blocks_world()])
for _name,(_file,_comp,_make) in UTILITY_APPS.items():
    OWN_SCREENS[_name]=("apps/"+_file,_comp)

apps_children=[{"include":"apps/camera.json"},{"include":"apps/messages.json"}]
for a in APPS:
    if a[0] in ("Camera","Messages"): continue
    if a[0] in OWN_SCREENS:
        apps_children.append({"include":OWN_SCREENS[a[0]][0]}); continue
    apps_children.append(app_screen(*a))
apps = obj("Apps", body("fill"), [{"type":"CanvasGroup"}, img([0.05,0.06,0.08,1])], apps_children)

# The phone's own bars and the camera's control strip, which sits on the footer, are solid and
# take the pointer: the world's markers pass under them, hidden, and a tap on a bar never
# reaches the world.
CHROME=[0.025,0.028,0.036,1]
header = obj("Header", body("top",h=52), [img(CHROME)], [
    obj("clock", rect((0,0),(0,1),(40,0),(120,0),pivot=(0,0.5)), text("00:00", 24, INK, align="middleLeft", style="bold")),
    obj("carrier", rect((0.5,0),(0.5,1),(0,0),(200,0)), text("KestrOS", 18, DIM)),
    obj("battery", rect((1,0.5),(1,0.5),(-40,0),(150,26),pivot=(1,0.5)), [], [
        obj("text", rect((0,0),(0,1),(0,0),(70,0),pivot=(0,0.5)), text("25%", 20, INK, align="middleRight")),
        obj("outline", rect((1,0.5),(1,0.5),(0,0),(64,26),pivot=(1,0.5)), [img([0.8,0.8,0.8,0.9],"sprites/ui/rounded.png",raycast=False)], [
            obj("inner", fill(3), [img([0.05,0.05,0.06,1],"sprites/ui/rounded.png",raycast=False)])]),
        obj("fill", rect((1,0.5),(1,0.5),(-5,0),(54,16),pivot=(1,0.5)),
            [img([1,1,1,1],raycast=False,imageType="filled",fillMethod="horizontal",fillOrigin=0,fillAmount=0.25)])])])

footer = obj("Footer", body("bottom",h=110), [img(CHROME)], [
    obj("apps", fill(), [], [
        obj("apps_btn", rect((0.5,0.5),(0.5,0.5),(0,0),(76,76)), [img([0.92,0.92,0.9,0.95],"sprites/ui/ring.png"), button()]),
        obj("app-Messages", rect((1,0.5),(1,0.5),(-70,0),(64,64)), [img([1,1,1,1],"sprites/ui/chat.png"), button()])])])

badge = obj("notification_badge", rect((1,1),(1,1),(0,0),(40,40)), [img([0.9,0.12,0.12,1],"sprites/ui/circle.png",raycast=False)], [
    obj("count", fill(), text("1", 22, [1,1,1,1], style="bold"))], active=False)

# The phone's outline: the bezel as a sliced sprite without its see-through centre. Around it
# the world stays visible, dimmed, so the eye goes to the phone's screen; it is drawn there at
# half the screen's resolution, which the dimming hides.
OUTSIDE=[0.412,0.412,0.412,1]
frame = obj("Frame", rect((0.5,0.5),(0.5,0.5),(0,0),BODY), [
    img([1,1,1,1],"sprites/ui/phone_frame.png",raycast=False,imageType="sliced",
        border={"left":66,"right":66,"top":66,"bottom":66},fillCenter=False),
    {"type":"FocusArea","outsideScale":0.5,"outsideColor":OUTSIDE}])

appsRefs=[]
for a in APPS:
    comp = {"Camera":"AppCamera","Messages":"AppMessenger"}.get(a[0], OWN_SCREENS.get(a[0],(None,"App"))[1])
    appsRefs.append({"app":{"ref":"Apps/"+a[0],"component":comp},"installed":a[0] not in UNINSTALLED})

# The phone keeps the reference screen's height around it in any window: a short, wide one
# shrinks it rather than cutting it off.
phone = {"name":"Phone","rect":{},
    "components":[{"type":"Canvas","renderMode":"overlay","sortingOrder":5},
        {"type":"CanvasScaler","scaleMode":"scaleWithScreen","referenceResolution":[1920,1080],"match":0.5,
         "keepVisible":[600,1080]},
        {"type":"AudioSource","mixerGroup":"SFX","volume":0.8},
        {"type":"PhoneOS","homeScreen":{"ref":"HomeScreen"},"notificationBadge":{"ref":"notification_badge"},
         "clock_text":{"ref":"Header/clock","component":"Text"},"apps":appsRefs,
         "notificationSound":"audio/notify.wav","battery":0.25}],
    "children":[home, apps, header, footer, badge, frame]}

save(os.path.join(ROOT,'phone.json'), [phone])

# The camera app: the world through the phone, its controls and the selfie view.
def ctl(name, pos, glyph, onclick, children=None, color=[1,1,1,1]):
    return obj(name, rect((0.5,0),(0.5,0),pos,(84,84),pivot=(0.5,0)), [img(color,"sprites/ui/circle.png"), button(onclick)],
               [obj("glyph", fill(), text(glyph, 38, [0.08,0.08,0.1,1]))]+(children or []))
SELF={"target":{"ref":"/Phone/Apps/Camera"},"component":"AppCamera"}
camera = {"name":"Camera","rect":fill(),
  "components":[{"type":"AppCamera","appName":"Camera","appIcon":{"ref":"../../HomeScreen/icons/app-Camera"},
     "exitInteractionButton":{"ref":"camera_ui/exit_interaction_btn"},"allowFrontCamera":True,
     "frontCameraUi":{"ref":"camera_ui/front_camera"},
     "frontCameraFog":{"fog":True,"fogColor":[0.02,0.02,0.03,1],"fogStart":0.2,"fogEnd":4}}],
  "children":[obj("camera_ui", fill(), [], [
     obj("front_camera", fill(), [img([0,0,0,1],raycast=False), {"type":"RectMask2D"}], [
        obj("feed", fill(), [{"type":"RawImage","color":[1,1,1,0.85],"raycastTarget":False},
                             {"type":"AspectRatioFitter","aspectMode":"envelopeParent","aspectRatio":0.75},
                             {"type":"PhoneCamera"}]),
        obj("face_frame", rect((0.5,0.5),(0.5,0.5),(0,60),(300,300)), [img([1,1,1,0.8],"sprites/ui/tracker_frame.png",raycast=False)], [
           obj("letter", rect((0.5,1),(0.5,1),(0,40),(120,70),pivot=(0.5,0)), text("", 56, [0.3,1,0.4,1], style="bold"))])], active=False),
     obj("exit_interaction_btn", rect((0.5,1),(0.5,1),(0,-80),(200,64),pivot=(0.5,1)),
         [img([0.08,0.09,0.1,0.7],"sprites/ui/rounded.png"), button([dict(SELF,method="ExitInteraction")])],
         [obj("label", fill(), text("/ui_cam_back", 26, INK, translated=True))], active=False),
     obj("controls", rect((0,0),(1,0),(0,110),(0,110),pivot=(0.5,0)), [img(CHROME)], [
        ctl("cam_flashlight_btn", (-150,13), "\u2600", [], [obj("disabled", fill(4), [img([0.85,0.15,0.15,0.8],"sprites/ui/ring.png",raycast=False)], active=False)]),
        obj("shutter", rect((0.5,0),(0.5,0),(0,5),(100,100),pivot=(0.5,0)), [img([1,1,1,0.9],"sprites/ui/ring.png",raycast=False)]),
        ctl("cam_switch_btn", (150,13), "\u21BB", [dict(SELF,method="ToggleFrontCamera")],
            [obj("disabled", fill(4), [img([0.85,0.15,0.15,0.8],"sprites/ui/ring.png",raycast=False)], active=False)])])])]}
# The face tracker beside the camera app, not inside it: a tracker that is switched off stops
# for good, and the front-camera view and the app come and go within a level. Drawn over the
# camera app and under the apps after it, it shows its points over the selfie view only.
tracker = obj("face_tracker", fill(), [
    {"type":"FaceTracker","faceTrackerUI":{"ref":"../Camera/camera_ui/front_camera/face_frame","component":"Image"},
     "letters":["A","B","C"],"interval":1}], [
    obj("points", rect((0.5,0.5),(0.5,0.5),(0,60),(0,0)), [], [
       obj("p%d"%i, rect((0.5,0.5),(0.5,0.5),(x,y),(22,22)), [img([0.3,1,0.4,1],"sprites/ui/circle.png",raycast=False)])
       for i,(x,y) in enumerate([(-90,40),(90,40),(0,-80)])])])
save(os.path.join(ROOT,'apps/camera.json'), [camera, tracker])

# The notes, hints and settings apps. Each screen has the title bar of the later apps and keeps
# between it and the footer.
def own_app(name, comp, fields, children):
    c={"type":comp,"appName":name,"appIcon":{"ref":"../../HomeScreen/icons/app-"+name}}
    c.update(fields)
    return {"name":name,"rect":fill(),"components":[c],"children":[
        obj("background", fill(), [img([0.06,0.07,0.09,1],raycast=False)]),
        obj("title_bar", rect((0,1),(1,1),(0,-56),(0,90),pivot=(0.5,1)), [img([0.1,0.11,0.14,1],raycast=False)], [
            obj("title", fill(), text(dict((a[0],a[1]) for a in APPS)[name], 30, INK, style="bold", translated=True))])]+children}
BODY_AREA=rect((0,0),(1,1),(0,-18),(-32,-292))  # from under the title bar to over the footer
PAPER=[0.93,0.9,0.8,1]; PEN=[0.14,0.13,0.12,1]
CORNERS={"left":24,"right":24,"top":24,"bottom":24}  # the rounded sprite's corners, kept as drawn
def call(path, comp, method, arg=None):
    b={"target":{"ref":path},"component":comp,"method":method}
    if arg is not None: b["arg"]=arg
    return b

def notes_screen():
    card = obj("note", rect((0,1),(1,1),(0,0),(0,160),pivot=(0.5,1)),
        [img(PAPER,"sprites/ui/rounded.png",raycast=False,imageType="sliced",border=CORNERS),
         {"type":"VerticalLayoutGroup","spacing":8,"padding":{"left":22,"right":22,"top":18,"bottom":20},
          "childControlWidth":True,"childControlHeight":True,"childForceExpandWidth":True,"childForceExpandHeight":False}], [
        obj("title", rect((0,1),(1,1),(0,0),(0,30),pivot=(0.5,1)), text("", 25, PEN, align="upperLeft", style="bold")),
        obj("text", rect((0,1),(1,1),(0,0),(0,60),pivot=(0.5,1)), text("", 21, PEN, align="upperLeft"))])
    notes = own_app("Notes", "AppNotes", {"notesData":"notes.json","notesContainer":{"ref":"list/view/content"},
                                          "notePrefab":{"ref":"templates/note"},
                                          "noteSound":"audio/note_open.wav"}, [
        obj("list", BODY_AREA, [{"type":"ScrollRect","content":{"ref":"view/content"},"viewport":{"ref":"view"},
                                 "horizontal":False,"vertical":True,"scrollSensitivity":30}], [
            obj("view", fill(), [img([0,0,0,0]), {"type":"RectMask2D"}], [
                obj("content", rect((0,1),(1,1),(0,0),(0,0),pivot=(0.5,1)),
                    [{"type":"VerticalLayoutGroup","spacing":14,"padding":{"top":6,"bottom":12},
                      "childControlWidth":True,"childControlHeight":True,"childForceExpandWidth":True,"childForceExpandHeight":False},
                     {"type":"ContentSizeFitter","verticalFit":"preferredSize"}])])]),
        obj("templates", fill(), [], [card], active=False)])
    save(os.path.join(ROOT,'apps/notes.json'), [notes])

def hints_screen():
    HINTS={"ref":"/Phone/Apps/Hints"}
    hints = own_app("Hints", "AppHints", {"hintsText":{"ref":"hints_area/hints_text","component":"Text"},
                                          "defaultText":"/ui_hints_default"}, [
        obj("hints_area", rect((0,0),(1,1),(0,40),(-32,-372)), [], [
            obj("hints_text", fill(8), [{"type":"Text","text":"","fontSize":22,"alignment":"upperLeft","color":INK,
                                         "richText":True,"raycastTarget":False}])]),
        obj("hint_btn", rect((0.5,0),(0.5,0),(0,140),(300,70),pivot=(0.5,0)),
            [img([0.5,0.3,0.65,1],"sprites/ui/pill.png"), button([call("/Phone/Apps/Hints","AppHints","RequestHint")])],
            [obj("label", fill(), text("/ui_hints_request", 26, [1,1,1,1], style="bold", translated=True))])])
    save(os.path.join(ROOT,'apps/hints.json'), [hints])

def settings_screen():
    SET="/Phone/Apps/Settings"
    def row(name, label, control, y):
        return obj(name, rect((0,1),(1,1),(0,-y),(0,64),pivot=(0.5,1)), [img([0.1,0.11,0.14,1],"sprites/ui/rounded.png",raycast=False,imageType="sliced",border=CORNERS)], [
            obj("label", rect((0,0),(1,1),(22,0),(-44,0)), text(label, 23, INK, align="middleLeft", translated=True)),
            control])
    def switch(method):
        return obj("btn-toggle", rect((1,0.5),(1,0.5),(-18,0),(92,46),pivot=(1,0.5)),
            [img([0.22,0.23,0.27,1],"sprites/ui/pill.png"),
             {"type":"Toggle","isOn":True,"graphic":{"ref":"on","component":"Image"},
              "onValueChanged":[TAP, call(SET,"AppSettings",method)]}], [
            obj("off", rect((0,0.5),(0,0.5),(6,0),(34,34),pivot=(0,0.5)), [img([0.5,0.52,0.56,1],"sprites/ui/circle.png",raycast=False)]),
            obj("on", fill(), [img([0.2,0.6,0.36,1],"sprites/ui/pill.png",raycast=False)], [
                obj("knob", rect((1,0.5),(1,0.5),(-6,0),(34,34),pivot=(1,0.5)), [img([1,1,1,1],"sprites/ui/circle.png",raycast=False)])])])
    def push(method, shown=""):
        return obj("btn-toggle", rect((1,0.5),(1,0.5),(-18,0),(130,46),pivot=(1,0.5)),
            [img([0.22,0.23,0.27,1],"sprites/ui/pill.png"), button([call(SET,"AppSettings",method)])],
            [obj("text", fill(), text(shown, 21, INK, style="bold"))])
    rows=[("lang","/ui_set_lang",push("ChangeLanguage","EN")),
          ("subs","/ui_set_subs",switch("ToggleSubtitles")),
          ("audio-music","/ui_set_music",switch("ToggleMusic")),
          ("audio-sfx","/ui_set_sfx",switch("ToggleSound")),
          ("haptics","/ui_set_haptics",switch("ToggleHaptics")),
          ("quality","/ui_set_quality",push("ToggleQuality","AUTO"))]
    # The comfort settings open a screen of their own, so the phone's own list stays as it is.
    def comfort(method, shown=""):
        return obj("btn-toggle", rect((1,0.5),(1,0.5),(-18,0),(130,46),pivot=(1,0.5)),
            [img([0.22,0.23,0.27,1],"sprites/ui/pill.png"), button([call(SET,"ComfortSettings",method)])],
            [obj("text", fill(), text(shown, 21, INK, style="bold"))])
    rows.append(("comfort","/ui_set_comfort",comfort("ToggleComfortScreen","\u203a")))
    entries=[row(n,l,c,i*74) for i,(n,l,c) in enumerate(rows)]
    entries.append(obj("credits", rect((0,1),(1,1),(0,-len(rows)*74),(0,64),pivot=(0.5,1)),
        [img([0.1,0.11,0.14,1],"sprites/ui/rounded.png",imageType="sliced",border=CORNERS), button([call(SET,"AppSettings","ToggleCreditsScreen")])],
        [obj("label", rect((0,0),(1,1),(22,0),(-44,0)), text("/ui_set_credits", 23, INK, align="middleLeft", translated=True))]))
    # The reset entry's text is set by the app: it tells whether the story has unlocked it.
    entries.append(obj("reset", rect((0,1),(1,1),(0,-(len(rows)+1)*74),(0,64),pivot=(0.5,1)),
        [{"type":"CanvasGroup","alpha":0.3,"interactable":False}, img([0.3,0.08,0.08,1],"sprites/ui/rounded.png",imageType="sliced",border=CORNERS),
         {"type":"Button","interactable":False,"onClick":[TAP, call(SET,"AppSettings","ToggleResetScreen")]}],
        [obj("label", rect((0,0),(1,1),(22,0),(-44,0)), text("Reset KestrOS", 23, [1,0.78,0.74,1], align="middleLeft", style="bold"))]))
    def panel(name, children):
        return obj(name, BODY_AREA, [img([0.04,0.045,0.06,0.98],"sprites/ui/rounded.png",imageType="sliced",border=CORNERS)], children)
    def close(method):
        return obj("close_btn", rect((1,1),(1,1),(-12,-12),(56,56),pivot=(1,1)),
            [img([0.22,0.23,0.27,1],"sprites/ui/circle.png"), button([call(SET,"AppSettings",method)])],
            [obj("glyph", fill(), text("\u2715", 26, INK))])
    credits = panel("credits_screen", [
        obj("title", rect((0,1),(1,1),(0,-24),(-48,50),pivot=(0.5,1)), text("/ui_credits_title", 28, INK, style="bold", translated=True)),
        obj("text", rect((0,0),(1,1),(0,-40),(-64,-160)), text("/ui_credits", 21, DIM, align="upperCenter", translated=True)),
        close("ToggleCreditsScreen")])
    reset = panel("reset_screen", [
        obj("title", rect((0,1),(1,1),(0,-24),(-48,50),pivot=(0.5,1)), text("Reset KestrOS", 28, [1,0.78,0.74,1], style="bold")),
        obj("text", rect((0,1),(1,1),(0,-96),(-64,90),pivot=(0.5,1)), text("/ui_reset_prompt", 21, INK, translated=True)),
        obj("pin", rect((0.5,1),(0.5,1),(0,-220),(260,70),pivot=(0.5,1)),
            [img([0.18,0.19,0.23,1],"sprites/ui/pill.png"),
             {"type":"InputField","textComponent":{"ref":"label"},"placeholder":{"ref":"placeholder","component":"Text"},
              "characterLimit":12,"onSubmit":[call(SET,"AppSettings","DoReset")]}], [
            obj("label", fill(), text("", 34, INK, style="bold")),
            obj("placeholder", fill(), text("\u2022 \u2022 \u2022 \u2022", 30, DIM))]),
        obj("confirm_btn", rect((0.5,1),(0.5,1),(0,-320),(260,70),pivot=(0.5,1)),
            [img([0.55,0.12,0.12,1],"sprites/ui/pill.png"), button([call(SET,"AppSettings","DoReset")])],
            [obj("label", fill(), text("/ui_reset_confirm", 24, [1,1,1,1], style="bold", translated=True))]),
        close("ToggleResetScreen")])
    def comfort_switch(method):
        s = switch(method)
        s["components"][1]["onValueChanged"][1] = call(SET,"ComfortSettings",method)
        return s
    comfort_rows=[("textsize","/ui_set_textsize",comfort("CycleTextSize","Aa")),
                  ("subsalways","/ui_set_subsalways",comfort_switch("ToggleSubtitlesAlways")),
                  ("flashing","/ui_set_flashing",comfort_switch("ToggleReducedFlashing")),
                  ("volume","/ui_set_volume",comfort("CycleMasterVolume","100%"))]
    comfort_screen = panel("comfort_screen", [
        obj("title", rect((0,1),(1,1),(0,-24),(-48,50),pivot=(0.5,1)), text("/ui_set_comfort", 28, INK, style="bold", translated=True)),
        obj("rows", rect((0,0),(1,1),(0,-50),(-32,-140)), [], [row(n,l,c,i*74) for i,(n,l,c) in enumerate(comfort_rows)]),
        close("ToggleComfortScreen")])
    comfort_screen["children"][-1]["components"][1] = button([call(SET,"ComfortSettings","ToggleComfortScreen")])
    settings = own_app("Settings", "AppSettings", {"container":{"ref":"container"},"credits_screen":{"ref":"credits_screen"},
        "reset_screen":{"ref":"reset_screen"},"resetPin":"2714","pinInput":{"ref":"reset_screen/pin","component":"InputField"}}, [
        obj("container", BODY_AREA, [], entries), credits, reset, comfort_screen])
    settings["components"].append({"type":"ComfortSettings","comfort_screen":{"ref":"comfort_screen"}})
    save(os.path.join(ROOT,'apps/settings.json'), [settings])

notes_screen(); hints_screen(); settings_screen()

# The gallery: thumbnails in a grid, and the viewer over them with the picture, its drawing
# layer and toolbar, and the zoom tools. Between the phone's header (52) and footer (110).
def media_app():
    SELF={"target":{"ref":"/Phone/Apps/Media"},"component":"AppMedia"}
    DRAW={"target":{"ref":"/Phone/Apps/Media/viewer"},"component":"Drawing"}
    PAGE=rect((0,0),(1,1),(0,29),(0,-162))
    def tool(name, pos, glyph, onclick, sound="audio/ui_tap.wav", anchor=(0.5,0.5)):
        press={"type":"Button","onClick":[dict(TAP,arg=sound)]+onclick}
        return obj(name, rect(anchor,anchor,pos,(72,72)), [img([0.92,0.92,0.9,0.92],"sprites/ui/circle.png"), press],
                   [obj("glyph", fill(), text(glyph, 36, [0.08,0.08,0.1,1], style="bold"))])
    gallery = obj("gallery", PAGE, [], [
        obj("title_bar", rect((0,1),(1,1),(0,0),(0,70),pivot=(0.5,1)), [img([0.1,0.11,0.14,1],raycast=False)], [
            obj("title", fill(), text("/app_media", 30, INK, style="bold", translated=True))]),
        obj("scroll_area", rect((0,0),(1,1),(0,-35),(0,-70)),
            [{"type":"ScrollRect","content":{"ref":"view/content"},"viewport":{"ref":"view"},"horizontal":False,"vertical":True,"scrollSensitivity":30}], [
            obj("view", fill(), [img([0,0,0,0]), {"type":"RectMask2D"}], [
                obj("content", rect((0,1),(1,1),(0,0),(0,0),pivot=(0.5,1)),
                    [{"type":"GridLayoutGroup","cellSize":[150,150],"spacing":[12,12],"padding":{"left":14,"right":14,"top":14,"bottom":14},
                      "constraint":"fixedColumnCount","constraintCount":3,"childAlignment":"upperCenter"},
                     {"type":"ContentSizeFitter","verticalFit":"preferredSize"}])])])])
    viewer = obj("viewer", PAGE, [{"type":"CanvasGroup"}, img([0.02,0.02,0.03,1]),
        {"type":"Drawing","enabled":False,"brush":{"ref":"../brush_template"},"drawToolbar":{"ref":"container/draw_toolbar"},
         "drawArea":{"ref":"container/drawArea"}}], [
        obj("header", rect((0,1),(1,1),(0,0),(0,70),pivot=(0.5,1)), [img([0.1,0.11,0.14,1])], [
            obj("close_btn", rect((0,0.5),(0,0.5),(44,0),(64,64)), [img([0,0,0,0]), button([dict(SELF,method="CloseMediaFile")])],
                [obj("glyph", fill(), text("\u2039", 48, INK, style="bold"))]),
            obj("name_text", rect((0,0),(1,1),(0,0),(-160,0)), text("", 24, INK))]),
        # The pictures are 4:3 and fill the container, so that zoom limits and strokes fit them.
        obj("container", rect((0.5,0.5),(0.5,0.5),(0,-35),(508,381)), [{"type":"CanvasGroup"}, {"type":"RectMask2D"}], [
            obj("image", fill(), [img([1,1,1,1],raycast=False,preserveAspect=True)]),
            obj("drawArea", fill(), [img([0,0,0,0])], active=False),
            obj("draw_toolbar", rect((0.5,0),(0.5,0),(0,14),(196,80),pivot=(0.5,0)), [img([0.06,0.07,0.09,0.85],"sprites/ui/pill.png")], [
                tool("undo_btn", (-50,0), "\u21B6", [dict(DRAW,method="Undo")], "audio/erase.wav"),
                tool("clear_btn", (50,0), "\u2715", [dict(DRAW,method="ClearBrushes")], "audio/erase.wav")], active=False)]),
        obj("zoom_tools", rect((1,0),(1,0),(-14,14),(72,156),pivot=(1,0)), [], [
            tool("zoom_in_btn", (0,42), "+", [dict(SELF,method="ZoomIn")]),
            tool("zoom_out_btn", (0,-42), "\u2212", [dict(SELF,method="ZoomOut")])], active=False)], active=False)
    # Templates: a thumbnail (its frame turns red while the picture is unseen) and one stroke.
    thumb = obj("thumb_template", rect((0.5,0.5),(0.5,0.5),(0,0),(150,150)),
        [img([0,0,0,0]), {"type":"Button","onClick":[dict(TAP,arg="audio/photo_open.wav")]}], [
        obj("frame", fill(), [img([0.32,0.34,0.38,1],"sprites/ui/rounded.png",raycast=False)]),
        obj("image", fill(6), [img([1,1,1,1],raycast=False,preserveAspect=True)])], active=False)
    brush = obj("brush_template", rect((0.5,0.5),(0.5,0.5),(0,0),(0,0)),
        [{"type":"LineRenderer","positions":[[0,0,0],[0,0,0]],"startWidth":7,"endWidth":7,"color":[0.9,0.12,0.1,0.95],"useWorldSpace":False}], active=False)
    media = {"name":"Media","rect":fill(),
        "components":[{"type":"AppMedia","appName":"Media","appIcon":{"ref":"../../HomeScreen/icons/app-Media"},"mediaData":"media.json",
            "mediaGallery":{"ref":"gallery"},"mediaViewer":{"ref":"viewer"},"zoomTools":{"ref":"viewer/zoom_tools"},
            "mediaThumbPrefab":{"ref":"thumb_template"},"maxZoom":10}],
        "children":[obj("background", fill(), [img([0.06,0.07,0.09,1],raycast=False)]), gallery, viewer, thumb, brush]}
    save(os.path.join(ROOT,'apps/media.json'), [media])
media_app()

# The map: one floor plan under a mask, zoomed and panned by the app; a level puts its own plan
# on it with AppMaps.ShowMap.
def maps_app():
    PAGE=rect((0,0),(1,1),(0,29),(0,-162))
    maps = {"name":"Maps","rect":fill(),
        "components":[{"type":"AppMaps","appName":"Maps","appIcon":{"ref":"../../HomeScreen/icons/app-Maps"},
            "mapImage":{"ref":"page/view/map"},"maxZoom":6}],
        "children":[obj("background", fill(), [img([0.06,0.07,0.09,1],raycast=False)]),
            obj("page", PAGE, [], [
                obj("title_bar", rect((0,1),(1,1),(0,0),(0,70),pivot=(0.5,1)), [img([0.1,0.11,0.14,1],raycast=False)], [
                    obj("title", fill(), text("/app_maps", 30, INK, style="bold", translated=True))]),
                obj("view", rect((0,0),(1,1),(0,-35),(0,-70)), [img([0.12,0.11,0.1,1]), {"type":"RectMask2D"}], [
                    obj("map", fill(), [img([1,1,1,1],"sprites/maps/floor_plan.png",raycast=False,preserveAspect=True)])]),
                obj("hint", rect((0,0),(1,0),(0,8),(0,34),pivot=(0.5,0)), text("/ui_maps_hint", 18, DIM, translated=True))])]}
    save(os.path.join(ROOT,'apps/maps.json'), [maps])
maps_app()
