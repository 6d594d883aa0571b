-- Data this script destroys or may lose: 1
--   copy may fail: [dbo].[OrderLines].[Qty]: converted to smallint: values outside the range of smallint fail
--     batch 42 (line 175): insert into [dbo].[OrderLines] (

-- Guarded script: once a batch fails, the batches after it do nothing (set noexec on)
-- and the end rolls the open transaction back instead of committing it.
set xact_abort on
go

if object_id('tempdb..#DBVeltrixGuard') is not null drop table #DBVeltrixGuard
go

create table #DBVeltrixGuard ([Batch] int not null, [Line] int not null)
go

if (@@trancount = 0) begin transaction
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (4, 16)
if exists (select * from #DBVeltrixGuard) set noexec on
go

setuser
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (6, 23)
if exists (select * from #DBVeltrixGuard) set noexec on
go

use [shop2]
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (8, 30)
if exists (select * from #DBVeltrixGuard) set noexec on
go

setuser
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (10, 37)
if exists (select * from #DBVeltrixGuard) set noexec on
go

/*
  W A R N I N G !
  Some part of the script will not be executed in the transaction due to the
  reconfigure
*/

while (@@trancount > 0) commit
go

if @@error <> 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (12, 44)
if exists (select * from #DBVeltrixGuard) set noexec on
go

sp_dboption 'shop2', 'select into/bulkcopy', true

if (@@trancount = 0) begin transaction
go

if @@error <> 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (14, 57)
if exists (select * from #DBVeltrixGuard) set noexec on
go

setuser
go

if @@error <> 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (16, 66)
if exists (select * from #DBVeltrixGuard) set noexec on
go


exec sp_unbindrule '[Customers].[Status]'
go

if @@error <> 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (18, 74)
if exists (select * from #DBVeltrixGuard) set noexec on
go

exec sp_unbindrule '[Orders].[State]'
go

if @@error <> 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (20, 81)
if exists (select * from #DBVeltrixGuard) set noexec on
go

drop rule [dbo].[r_status]
go

if @@error <> 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (22, 88)
if exists (select * from #DBVeltrixGuard) set noexec on
go


select 
  [OrderID],
  [OrderNo],
  [Qty]
into [_TmpTable_2]
from [dbo].[OrderLines]
go

if @@error <> 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (24, 96)
if exists (select * from #DBVeltrixGuard) set noexec on
go

alter table [dbo].[OrderLines]
  drop constraint [FK_Lines_Orders]
go

if @@error <> 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (26, 108)
if exists (select * from #DBVeltrixGuard) set noexec on
go

drop table [dbo].[OrderLines]
go

if @@error <> 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (28, 116)
if exists (select * from #DBVeltrixGuard) set noexec on
go

create table [bob].[Customers] (
  [Id] [int] not null,
  [Note] [varchar](100) null
)
go

if @@error <> 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (30, 123)
if exists (select * from #DBVeltrixGuard) set noexec on
go

create table [dbo].[OrderLines] (
  [OrderID] [int] not null,
  [OrderNo] [int] not null,
  [Qty] [smallint] null
) on [ARCHIVE]
go

if @@error <> 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (32, 133)
if exists (select * from #DBVeltrixGuard) set noexec on
go

create rule r_status as @s in ('A', 'B')
go

if @@error <> 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (34, 144)
if exists (select * from #DBVeltrixGuard) set noexec on
go

set ansi_nulls OFF
set quoted_identifier OFF
go

if @@error <> 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (36, 151)
if exists (select * from #DBVeltrixGuard) set noexec on
go

create procedure NumProc;1 as select 1
go

if @@error <> 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (38, 159)
if exists (select * from #DBVeltrixGuard) set noexec on
go

create procedure NumProc;2 as select 2
go

if @@error <> 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (40, 166)
if exists (select * from #DBVeltrixGuard) set noexec on
go

-- Values this copy may lose:
--   [Qty] [int] null -> [smallint] null: values outside the range of smallint fail
insert into [dbo].[OrderLines] (
  [OrderID],
  [OrderNo],
  [Qty]
)
select
  [OrderID],
  [OrderNo],
  Convert([smallint], [Qty])
from _TmpTable_2
go

if @@error <> 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (42, 173)
if exists (select * from #DBVeltrixGuard) set noexec on
go

exec sp_bindrule '[r_status]', '[Customers].[Status]'
go

if @@error <> 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (44, 191)
if exists (select * from #DBVeltrixGuard) set noexec on
go

exec sp_bindrule '[r_status]', '[Orders].[State]'
go

if @@error <> 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (46, 198)
if exists (select * from #DBVeltrixGuard) set noexec on
go

alter table [dbo].[OrderLines]  add
  constraint [FK_Lines_Orders] foreign key
  (
    [OrderNo],
    [OrderID]
  ) references [dbo].[Orders] (
    [OrderNo],
    [OrderID]
  )
go

if @@error <> 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (48, 205)
if exists (select * from #DBVeltrixGuard) set noexec on
go

drop table [_TmpTable_2]
go

if @@error <> 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (50, 220)
if exists (select * from #DBVeltrixGuard) set noexec on
go

while (@@trancount > 0) commit
go

if @@error <> 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (52, 227)
if exists (select * from #DBVeltrixGuard) set noexec on
go

sp_dboption 'shop2', 'select into/bulkcopy', false

if (@@trancount = 0) begin transaction
go

if @@error <> 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (54, 234)
if exists (select * from #DBVeltrixGuard) set noexec on
go

setuser
go

if @@error <> 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (56, 243)
if exists (select * from #DBVeltrixGuard) set noexec on
go

while (@@trancount > 0) commit
go

if @@error <> 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (58, 250)
if exists (select * from #DBVeltrixGuard) set noexec on
go

set noexec off
go

if exists (select * from #DBVeltrixGuard)
begin
  declare @batch int, @line int
  select @batch = [Batch], @line = [Line] from #DBVeltrixGuard
  while (@@trancount > 0) rollback
  raiserror ('Batch %d (line %d) failed: the batches after it did nothing and the open transaction is rolled back.', 16, 1, @batch, @line)
end
drop table #DBVeltrixGuard
set xact_abort off
go

