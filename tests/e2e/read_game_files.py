# A reader of the shipped scenario files and ship.ref written from their byte layouts alone,
# sharing no code with the game: what the build writes must read back field by field.
import struct, sys, glob
def u32(b,o): return struct.unpack_from('<I',b,o)[0], o+4
def read_turn(b,o):
    st=b[o:o+13]; o+=13
    cur,side,opp,run,s1,s2,email,helm,thr,ws,wd,turn=struct.unpack('<bbbBbbbBbbBh',st)
    ships=[]
    for i in range(s1+s2):
        r=b[o:o+153]; o+=153
        typ,nat,rate,srate,vp,q,guns=struct.unpack_from('<BBhhhBi',r,0)
        x,y=struct.unpack_from('<ii',r,16); hd=r[24]; sd=struct.unpack_from('<b',r,44)[0]
        state=struct.unpack_from('<h',r,46)[0]; crew=struct.unpack_from('<h',r,71)[0]; hull=struct.unpack_from('<b',r,73)[0]
        ships.append([typ,nat,rate,srate,vp,q,guns,x,y,hd,sd,state,crew,hull])
    for s in ships:
        n,o=u32(b,o); s.append(b[o:o+n].decode('latin1')); o+=n
        cnt=struct.unpack_from('<h',b,o)[0]; o+=2
        # Each stone: knots, leg state, move type, turn side, heading, x, y, distance to the next.
        stones=[struct.unpack_from('<BBhBBiif',b,o+18*k) for k in range(cnt)]; o+=161*18
        s.append(stones)
        n,o=u32(b,o); o+=(n+7)//8
        n,o=u32(b,o); assert n in (0,11); o+=n
    assert all(1<=s[2]<=7 and 1<=s[3]<=4 and 1<=s[5]<=5 and s[1]<=3 and bin(s[9]).count('1')==1 for s in ships)
    return (turn,ws,wd,s1,s2),ships,o
def read_scn(path):
    b=open(path,'rb').read(); o=0
    newest,o=u32(b,o)
    n,o=u32(b,o); title=b[o:o+n].decode('latin1'); o+=n
    n,o=u32(b,o); desc=b[o:o+n]; o+=n
    assert newest==o, (newest,o)
    (turn,ws,wd,s1,s2),ships,o=read_turn(b,o)
    assert o==len(b), (o,len(b))
    return title,desc,(turn,ws,wd,s1,s2),ships
def read_ref(path):
    b=open(path,'rb').read(); o=0
    n,o=u32(b,o); c,o=u32(b,o); recs=[]
    for i in range(n):
        r=b[o:o+39]; o+=39; strs=[]
        for k in range(3):
            l,o=u32(b,o); t=b[o:o+l]; assert t.endswith(b'\0'); strs.append(t[:-1].decode('latin1')); o+=l
        recs.append((chr(r[0]),)+struct.unpack_from('<15h',r,1)+(r[31:39].split(b'\0')[0].decode(),)+tuple(strs))
    assert o==len(b); assert sum(1 for r in recs if r[0]=='C')==c
    return recs
def read_game(path):
    """The newest turn of a saved (.res) or e-mail (.pbe) game: the status (with the side giving
    orders and the e-mail toggle) and the ships with their paths."""
    b=open(path,'rb').read(); o=0
    newest,o=u32(b,o)
    if path.lower().endswith('.pbe'): o+=8  # the generator's seed and the reserved word
    n,o=u32(b,o); title=b[o:o+n].decode('latin1'); o+=n
    assert o<=newest<len(b), (o,newest,len(b))
    st=struct.unpack_from('<bbbBbbbBbbBh',b,newest)
    (turn,ws,wd,s1,s2),ships,end=read_turn(b,newest)
    assert end==len(b), (end,len(b))
    return title,{'turn':turn,'side':st[1],'opponent':st[2],'running':st[3],'email':st[6]},ships
if sys.argv[1]=='--game':
    # One saved game: its status and, per ship, the position, heading and plotted path.
    t,st,ships=read_game(sys.argv[2])
    print('title',repr(t),' '.join('%s %d'%(k,v) for k,v in st.items()))
    for s in ships:
        print('ship %s side %d at %d,%d heading %d stones %d%s'%(s[-2],s[10],s[7],s[8],s[9],len(s[-1]),
              ''.join(' (%d,%d)'%(k[5],k[6]) for k in s[-1])))
    sys.exit(0)
g=sys.argv[1]
for p in sorted(glob.glob(g+'/SCENARIO/*.scn')):
    t,dl,stt,ships=read_scn(p)
    print(p.split('/')[-1], repr(t), 'desc',len(dl),'status',stt, 'ships',len(ships), ships[0][-2], ships[-1][-2])
recs=read_ref(g+'/ship.ref')
print('ship.ref records',len(recs),'campaign',sum(1 for r in recs if r[0]=='C'), recs[0][:3], recs[0][-3:])
