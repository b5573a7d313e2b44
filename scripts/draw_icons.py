#!/usr/bin/env python3
# Writes the command icons: 32 by 32, one outline colour and weight, flat fills.
import os
O='#2f4f7f'; B='#3f7cc8'; W='#ffffff'; G='#53a05e'; A='#e0a030'; R='#c8463c'; L='#aac1de'
S=f'stroke="{O}" stroke-width="1.5" stroke-linejoin="round" stroke-linecap="round"'
def person(dx=0,dy=0,fill=B):
    return (f'<circle cx="{12+dx}" cy="{10+dy}" r="5" fill="{W}" {S}/>'
            f'<path d="M{3+dx} {27+dy}c0-6 4-9.5 9-9.5s9 3.5 9 9.5z" fill="{fill}" {S}/>')
def badge(colour, glyph):
    return f'<circle cx="24" cy="23" r="6.5" fill="{colour}" {S}/>' + glyph
plus=f'<path d="M24 19.5v7M20.5 23h7" stroke="{W}" stroke-width="2" stroke-linecap="round"/>'
minus=f'<path d="M20.5 23h7" stroke="{W}" stroke-width="2" stroke-linecap="round"/>'
pencil=(f'<path d="M19 28l1-4 8-8 3 3-8 8z" fill="{A}" {S}/>')
arrow_down=f'<path d="M25 5v20M20.5 20.5L25 25l4.5-4.5" fill="none" stroke="{B}" stroke-width="2.5" stroke-linecap="round" stroke-linejoin="round"/>'
arrow_up=f'<path d="M25 25V5M20.5 9.5L25 5l4.5 4.5" fill="none" stroke="{B}" stroke-width="2.5" stroke-linecap="round" stroke-linejoin="round"/>'
key_name=f'<rect x="2.5" y="5.5" width="15" height="21" rx="1.5" fill="{W}" {S}/><path d="M6 11h8M6 16h8M6 21h5" stroke="{O}" stroke-width="1.5" stroke-linecap="round"/>'
key_level=f'<path d="M2.5 26.5h16" {S}/><rect x="3.5" y="18.5" width="4" height="8" fill="{G}" {S}/><rect x="8.5" y="13.5" width="4" height="13" fill="{A}" {S}/><rect x="13.5" y="7.5" width="4" height="19" fill="{B}" {S}/>'
key_senior=f'<path d="M10 4.5l2 4.6 5 .5-3.8 3.3 1.1 4.9L10 15.3l-4.3 2.5 1.1-4.9L3 9.6l5-.5z" fill="{A}" {S}/><rect x="4.5" y="20.5" width="11" height="6" rx="1" fill="{W}" {S}/><path d="M7 23.5h6" stroke="{O}" stroke-width="1.5" stroke-linecap="round"/>'
def chevrons(n, left):
    out=''
    xs=[9,17] if n==2 else [13]
    for x in xs:
        if left: d=f'M{x+8} 6l-10 10 10 10h-5l-10-10 10-10z'
        else: d=f'M{x-2} 6l10 10-10 10h5l10-10-10-10z'
        out+=f'<path d="{d}" fill="{B}" {S}/>'
    return out
sheet=lambda x,y,w,h: f'<path d="M{x} {y}h{w-6}l6 6v{h-6}h-{w}z" fill="{W}" {S}/><path d="M{x+w-6} {y}v6h6" fill="none" {S}/>'
cal=lambda: (f'<rect x="3.5" y="6.5" width="25" height="21" rx="2" fill="{W}" {S}/>'
             f'<path d="M3.5 8.5a2 2 0 0 1 2-2h21a2 2 0 0 1 2 2v4h-25z" fill="{B}" {S}/>'
             f'<path d="M10 4v5M22 4v5" {S}/>')
def clock(frac, cx=16, cy=16, r=12):
    import math
    out=f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{W}" {S}/>'
    if frac>=1: out+=f'<circle cx="{cx}" cy="{cy}" r="{r-3}" fill="{L}"/>'
    elif frac>0:
        a=2*math.pi*frac; x=cx+(r-3)*math.sin(a); y=cy-(r-3)*math.cos(a)
        big=1 if frac>0.5 else 0
        out+=f'<path d="M{cx} {cy}V{cy-r+3}A{r-3} {r-3} 0 {big} 1 {x:.2f} {y:.2f}z" fill="{L}"/>'
    out+=f'<path d="M{cx} {cy}V{cy-r+4}M{cx} {cy}l5 3" {S} fill="none"/>'
    return out
def window_swatch(title, body):
    return (f'<rect x="3.5" y="5.5" width="25" height="21" rx="2" fill="{body}" {S}/>'
            f'<path d="M3.5 7.5a2 2 0 0 1 2-2h21a2 2 0 0 1 2 2v4h-25z" fill="{title}" {S}/>'
            f'<rect x="7" y="15" width="8" height="8" rx="1" fill="{title}" opacity="0.6"/>')
icons={
 'sort-name-up': key_name+arrow_down, 'sort-name-down': key_name+arrow_up,
 'sort-level-up': key_level+arrow_down, 'sort-level-down': key_level+arrow_up,
 'sort-seniority-up': key_senior+arrow_down, 'sort-seniority-down': key_senior+arrow_up,
 'filter': f'<path d="M4.5 5.5h23l-9 11v9l-5 2.5v-11.5z" fill="{B}" {S}/>',
 'employee-add': person()+badge(G,plus), 'employee-edit': person()+pencil,
 'employee-terminate': person()+badge(R,minus),
 'week-back': chevrons(2,True), 'day-back': chevrons(1,True),
 'day-forward': chevrons(1,False), 'week-forward': chevrons(2,False),
 'cut': f'<circle cx="9" cy="23" r="4.5" fill="{W}" {S}/><circle cx="23" cy="23" r="4.5" fill="{W}" {S}/><path d="M12 20L23 4M20 20L9 4" fill="none" stroke="{O}" stroke-width="2" stroke-linecap="round"/>',
 'copy': sheet(4.5,3.5,16,20)+f'<g transform="translate(7 7)">'+sheet(4.5,3.5,16,20)+'</g>',
 'paste': f'<rect x="4.5" y="5.5" width="19" height="23" rx="2" fill="{A}" {S}/><rect x="9.5" y="3.5" width="9" height="5" rx="1" fill="{W}" {S}/>'+f'<g transform="translate(9 9)">'+sheet(3.5,3.5,16,17)+'</g>',
 'delete': f'<path d="M7.5 10.5h17l-1.5 17.5h-14z" fill="{W}" {S}/><rect x="5.5" y="6.5" width="21" height="4" rx="1" fill="{B}" {S}/><path d="M13 4.5h6" {S}/><path d="M12.5 14v10M16 14v10M19.5 14v10" stroke="{L}" stroke-width="1.5" stroke-linecap="round"/>',
 'new': sheet(6.5,3.5,19,25)+f'<circle cx="24" cy="24" r="6" fill="{G}" {S}/>'+'<path d="M24 21v6M21 24h6" stroke="#ffffff" stroke-width="2" stroke-linecap="round"/>',
 'open': f'<path d="M3.5 8.5v17h22v-14h-11l-3-3z" fill="{B}" {S}/><path d="M7.5 13.5h22l-4 12h-22z" fill="{W}" {S}/>',
 'print': f'<rect x="8.5" y="4.5" width="15" height="8" fill="{W}" {S}/><rect x="3.5" y="11.5" width="25" height="11" rx="2" fill="{B}" {S}/><rect x="8.5" y="18.5" width="15" height="9" fill="{W}" {S}/><path d="M11 22h10M11 25h7" stroke="{L}" stroke-width="1.5" stroke-linecap="round"/>',
 'exit': f'<path d="M17.5 4.5h-11v23h11" fill="{W}" {S}/><path d="M13 16h15M23.5 11.5L28 16l-4.5 4.5" fill="none" stroke="{R}" stroke-width="2.5" stroke-linecap="round" stroke-linejoin="round"/>',
 'style-windows': window_swatch('#6b8fb8', W), 'style-obsidian': window_swatch('#2d3035','#55595f'),
 'style-luna': window_swatch(B,'#dce7f5'), 'style-silver': window_swatch('#9ca3ad','#eceef1'),
 'timeline-15': clock(0.25), 'timeline-30': clock(0.5), 'timeline-60': clock(1),
 'workweek-day': cal()+f'<rect x="12" y="15" width="8" height="10" fill="{A}"/>',
 'workweek-time': clock(0),
 'planning-week': cal()+f'<path d="M8 20h16M11 17l-3 3 3 3M21 17l3 3-3 3" fill="none" {S}/>',
 'planner-view': cal()+f'<path d="M11.5 12.5v15M20.5 12.5v15" stroke="{L}" stroke-width="1.5"/>',
 'shift-duration': f'<path d="M8.5 3.5h15M8.5 28.5h15" {S}/><path d="M10 4c0 7 5 8 5 12s-5 5-5 12h12c0-7-5-8-5-12s5-5 5-12z" fill="{W}" {S}/><path d="M12.5 26h7l-3.5-5z" fill="{A}"/>',
 'planner-display': f'<rect x="3.5" y="4.5" width="25" height="23" rx="2" fill="{W}" {S}/><rect x="4.25" y="12" width="23.5" height="8" fill="{A}" opacity="0.5"/><path d="M3.5 12h25M3.5 20h25M12 4.5v23M20 4.5v23" stroke="{L}" stroke-width="1.2"/><rect x="3.5" y="4.5" width="25" height="23" rx="2" fill="none" {S}/>',
 'save': f'<path d="M4.5 18.5v9h23v-9" fill="none" {S}/><path d="M16 4v16M10.5 14.5L16 20l5.5-5.5" fill="none" stroke="{B}" stroke-width="2.5" stroke-linecap="round" stroke-linejoin="round"/>',
 'hours-by-view': clock(0.35,14,18,10)+f'<path d="M20 3.5h9v9" fill="none" {S}/>',
}
os.chdir(os.path.join(os.path.dirname(__file__), "..", "src", "shell", "ui"))
os.makedirs('icons', exist_ok=True)
for name, body in icons.items():
    with open(f'icons/{name}.svg','w') as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">{body}</svg>\n')
with open('icons.qrc','w') as f:
    f.write('<RCC>\n  <qresource prefix="/icons">\n')
    for name in sorted(icons):
        f.write(f'    <file alias="{name}.svg">icons/{name}.svg</file>\n')
    f.write('  </qresource>\n</RCC>\n')
print(len(icons))
